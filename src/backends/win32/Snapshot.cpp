// The desktop snapshot on Windows:
// - a rectangle of the screen's drawing context, which spans the virtual screen (negative
//   coordinates included), copied (BitBlt, with layered windows: CAPTUREBLT) into a 32-bit
//   top-down DIB section, then row by row into the surface
// Missing: nothing known.
#include "backends/win32/Snapshot.h"

#include "backends/win32/Handles.h"

#include <windows.h>

#include <algorithm>

namespace wipora::win32 {

bool CopyScreen(Surface& into, const Rect& area)
{
    const int width = std::min(into.Width(), area.w), height = std::min(into.Height(), area.h);
    if (width <= 0 || height <= 0) return true;
    ScreenDc screen;
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.get() || !memory || !bitmap || !bits) return false;
    HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.x, area.y, SRCCOPY | CAPTUREBLT);
    SelectObject(memory.get(), old);
    GdiFlush();
    if (!copied) return false;
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = into.Row(y);
        const std::uint32_t* from = source + static_cast<std::size_t>(y) * width;
        // The unused fourth byte is not guaranteed to be zero.
        for (int x = 0; x < width; ++x) row[x] = from[x] & 0x00FFFFFF;
    }
    return true;
}

} // namespace wipora::win32
