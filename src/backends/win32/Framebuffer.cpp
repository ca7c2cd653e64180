// Presenting on Windows:
// - the part of a surface that an area shows: from a surface in a DIB section (imgMain), one
//   BitBlt from the section's memory context; from any other, one SetDIBitsToDevice from the
//   surface's memory
// - the rest of the area in the system's button face (COLOR_BTNFACE), one FillRect a band
// Missing: nothing known.
#include "backends/win32/Framebuffer.h"

#include "backends/win32/SharedImage.h"

namespace wipora::win32 {
namespace {

// Puts the rectangle `from` of the image at (x, y); `from` lies within the image.
void Put(HDC dc, const Surface& image, const Rect& from, int x, int y)
{
    if (const auto* section = dynamic_cast<const SharedImage*>(image.Memory())) {
        BitBlt(dc, x, y, from.w, from.h, section->Dc(), from.x, from.y, SRCCOPY);
        return;
    }
    // A DIB header over just the rows put: top-down, as wide as the surface, so the source
    // rectangle never depends on how bottom-up row numbering is counted.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.Width(), -from.h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(from.w), static_cast<DWORD>(from.h), from.x, 0, 0, static_cast<UINT>(from.h),
                      image.Row(from.y), &info, DIB_RGB_COLORS);
}

void FillButtonFace(HDC dc, const Rect& area)
{
    const RECT r{area.x, area.y, area.x + area.w, area.y + area.h};
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace

void Draw(HDC dc, const Surface* image, const PaintParts& parts)
{
    if (!parts.shown.Empty()) Put(dc, *image, parts.from, parts.shown.x, parts.shown.y);
    for (const Rect& band : parts.rest)
        if (!band.Empty()) FillButtonFace(dc, band);
}

} // namespace wipora::win32
