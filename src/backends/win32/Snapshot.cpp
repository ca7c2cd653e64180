// The desktop snapshot on Windows:
// - the screen's drawing context copied (BitBlt, with layered windows: CAPTUREBLT) into a
//   32-bit top-down DIB section as large as the surface, then row by row into the surface
// Missing: only the primary screen is copied, from its top-left corner.
#include "backends/win32/Snapshot.h"

#include "backends/win32/Handles.h"

#include <windows.h>

namespace wipora::win32 {

bool CopyScreen(Surface& into)
{
    if (into.Width() <= 0 || into.Height() <= 0) return true;
    ScreenDc screen;
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), into.Width(), -into.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueGdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.get() || !memory || !bitmap || !bits) return false;
    HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    const bool copied = BitBlt(memory.get(), 0, 0, into.Width(), into.Height(), screen.get(), 0, 0, SRCCOPY | CAPTUREBLT);
    SelectObject(memory.get(), old);
    GdiFlush();
    if (!copied) return false;
    const auto* source = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < into.Height(); ++y) {
        std::uint32_t* row = into.Row(y);
        const std::uint32_t* from = source + static_cast<std::size_t>(y) * into.Width();
        // The unused fourth byte is not guaranteed to be zero.
        for (int x = 0; x < into.Width(); ++x) row[x] = from[x] & 0x00FFFFFF;
    }
    return true;
}

} // namespace wipora::win32
