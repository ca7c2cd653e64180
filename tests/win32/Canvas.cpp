// Inside the harness: the memory canvas (Canvas.h).
#include "Canvas.h"

#include <algorithm>
#include <stdexcept>

namespace wipora::win32test {

// Gives tests a bitmap that GDI draws into and whose pixels they read straight from memory. The
// negative height puts the top row first, so Read can copy the rows in order.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

Canvas::Canvas(int width, int height, Rgb fill) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr))
{
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_) {
        // The destructor does not run when the constructor throws, so whichever handle was made is
        // freed here.
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
        throw std::runtime_error("no memory canvas");
    }
    bits_ = static_cast<Rgb*>(bits);
    std::fill_n(bits_, static_cast<std::size_t>(width) * height, fill);
    previous_ = SelectObject(dc_, bitmap_);
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted properly while selected into a DC.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

Surface Canvas::Read() const
{
    // GDI batches drawing calls, so pending ones must reach the memory first.
    GdiFlush();
    Surface picture(width_, height_);
    // The fourth byte of a 32-bit DIB pixel is not guaranteed to be zero.
    std::transform(bits_, bits_ + static_cast<std::size_t>(width_) * height_, picture.Row(0), [](Rgb p) { return p & 0x00FFFFFF; });
    return picture;
}

} // namespace wipora::win32test
