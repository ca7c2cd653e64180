// The desktop snapshot on Windows:
// - a rectangle of the screen's drawing context, which spans the virtual screen (negative
//   coordinates included), copied (BitBlt, with layered windows: CAPTUREBLT) band by band into
//   a 32-bit top-down DIB section a band high, then row by row into the surface
// Missing: the bands are copied one after another, so a window that changes during the copy
// may show in one band as it was and in the next as it is.
#include "backends/win32/Snapshot.h"

#include "backends/win32/Handles.h"
#include "backends/win32/SharedImage.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace wipora::win32 {
namespace {

// Copied in bands, so that the temporary bitmap stays small at any screen size.
constexpr int BandHeight = 64;

} // namespace

bool CopyScreen(Surface& into, const Rect& area)
{
    const int width = std::min(into.Width(), area.w), height = std::min(into.Height(), area.h);
    if (width <= 0 || height <= 0) return true;
    const int bandHeight = std::min(BandHeight, height);
    ScreenDc screen;
    const std::unique_ptr<SharedImage> band = SharedImage::Create(width, bandHeight);
    if (!screen.get() || !band) return false;
    const std::uint32_t* source = band->Pixels();
    bool copied = true;
    for (int top = 0; top < height && copied; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        copied = BitBlt(band->Dc(), 0, 0, width, rows, screen.get(), area.x, area.y + top, SRCCOPY | CAPTUREBLT);
        GdiFlush();
        for (int y = 0; copied && y < rows; ++y) {
            std::uint32_t* row = into.Row(top + y);
            const std::uint32_t* from = source + static_cast<std::size_t>(y) * width;
            // The unused fourth byte is not guaranteed to be zero.
            for (int x = 0; x < width; ++x) row[x] = from[x] & 0x00FFFFFF;
        }
    }
    return copied;
}

} // namespace wipora::win32
