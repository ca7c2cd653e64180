// DIB sections as surfaces' memory:
// - 32 bits a pixel, top down, as wide as the surface: rows with no bytes between them, in the
//   surface's own layout; zero-filled by the system, so the surface starts black
// - selected into a memory context for their whole life, given back to it before both go
// Missing: nothing known.
#include "backends/win32/SharedImage.h"

namespace wipora::win32 {

std::unique_ptr<SharedImage> SharedImage::Create(int width, int height)
{
    ScreenDc screen;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    if (!bitmap || !bits || !dc) return nullptr;
    return std::unique_ptr<SharedImage>(new SharedImage(std::move(bitmap), std::move(dc), static_cast<std::uint32_t*>(bits)));
}

SharedImage::SharedImage(UniqueGdiObject bitmap, UniqueMemoryDc dc, std::uint32_t* bits)
    : bitmap_(std::move(bitmap)),
      dc_(std::move(dc)),
      bits_(bits),
      previous_(SelectObject(dc_.get(), bitmap_.get()))
{
}

SharedImage::~SharedImage() { SelectObject(dc_.get(), previous_); }

} // namespace wipora::win32
