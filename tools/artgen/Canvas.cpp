/*
 * Sets up a cairo surface for drawing and turns the result into plain RGB pictures. The
 * constructor checks the surface before it builds the context on it, then applies the shared
 * settings. Both conversions flush the surface and read it pixel by pixel, one undoing the
 * premultiplication, the other blending over a background.
 */
#include "Canvas.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace artgen {
namespace {

struct Argb {
    std::uint8_t a, r, g, b;
};

// Cairo stores a pixel as one native-endian word with alpha on top, so the shifts work on either
// byte order. The stride counts bytes, not pixels.
Argb PixelAt(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t v;
    std::memcpy(&v, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// The alpha must not be 0, as it is the divisor. Adding half of it rounds to nearest: 64 at alpha
// 128 gives (16320 + 64) / 128 = 128.
std::uint8_t Unpremultiply(std::uint8_t channel, std::uint8_t alpha)
{
    const unsigned value = (channel * 255u + alpha / 2u) / alpha;
    return static_cast<std::uint8_t>(value > 255u ? 255u : value);
}

} // namespace

void ApplyFixedSettings(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_tolerance(cr, 0.05);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
{
    // Cairo reports a failed creation through the status of the object it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface failed");
    cr_.reset(cairo_create(surface_.get()));
    if (cairo_status(cr_.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo context failed");
    ApplyFixedSettings(cr_.get());
}

void Canvas::SplitColourAlpha(RgbImage& colour, RgbImage& alpha, int atX, int atY) const
{
    cairo_surface_flush(surface_.get());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Argb p = PixelAt(surface_.get(), x, y);
            const auto through = static_cast<std::uint8_t>(255 - p.a);
            alpha.At(atX + x, atY + y) = {through, through, through};
            colour.At(atX + x, atY + y) = p.a == 0 ? Rgb{} : Rgb{Unpremultiply(p.r, p.a), Unpremultiply(p.g, p.a), Unpremultiply(p.b, p.a)};
        }
    }
}

RgbImage Canvas::Flatten(Rgb background) const
{
    cairo_surface_flush(surface_.get());
    RgbImage out(width_, height_);
    // At alpha 128, a premultiplied 64 over a background of 200 gives 64 + 100 = 164. A
    // premultiplied channel does not exceed its alpha, so the sum stays within 255.
    const auto over = [](std::uint8_t premultiplied, std::uint8_t a, std::uint8_t bg) {
        return static_cast<std::uint8_t>(premultiplied + (bg * (255u - a) + 127u) / 255u);
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Argb p = PixelAt(surface_.get(), x, y);
            out.At(x, y) = {over(p.r, p.a, background.r), over(p.g, p.a, background.g), over(p.b, p.a, background.b)};
        }
    }
    return out;
}

} // namespace artgen
