// A cairo ARGB drawing surface with its context, and the conversions from its
// premultiplied pixels to the pictures the program ships.
#pragma once

#include <cairo.h>

#include <memory>

#include "Image.h"

namespace artgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

class Canvas {
public:
    Canvas(int width, int height); // starts fully transparent

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_t* Cr() const { return cr_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }

    // Straight (not premultiplied) colour and the saver's alpha: 255 where
    // nothing was drawn, in which case the colour is black.
    void SplitColourAlpha(RgbImage& colour, RgbImage& alpha, int atX, int atY) const;
    // The picture composed over one flat colour.
    RgbImage Flatten(Rgb background) const;

private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

// Every drawing context starts from the same explicit settings, so nothing
// depends on library defaults.
void ApplyFixedSettings(cairo_t* cr);

} // namespace artgen
