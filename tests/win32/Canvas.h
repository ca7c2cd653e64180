#pragma once
// Inside the harness: a 32-bit top-down DIB section selected into a memory DC, to draw into or
// copy the screen into, and read back as a picture.
#include "Harness.h"

namespace wipora::win32test {

BITMAPINFO TopDown32(int width, int height);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = 0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    // The section's pixels, for the system to write into directly.
    Rgb* Bits() const { return bits_; }
    Surface Read() const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    Rgb* bits_ = nullptr;
};

} // namespace wipora::win32test
