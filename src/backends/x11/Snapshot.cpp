// The desktop snapshot on X11:
// - the screenshot that a screen-saver daemon or its settings program left on the window, else
//   the root's, else the root window with every window on it; the part under a rectangle of
//   the window (Snapshot.h)
// - read in bands while the server is grabbed, converted by PixelFormat
// Missing: a screenshot of another depth than the screen's is passed over for the next picture.
#include "backends/x11/Snapshot.h"

#include "backends/x11/Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace wipora::x11 {
namespace {

// Read in bands, so that the temporary image stays small at any screen size.
constexpr int BandHeight = 64;

struct Geometry {
    int width = 0;
    int height = 0;
    int depth = 0;
};

bool GeometryOf(Display* display, Drawable drawable, Geometry& geometry)
{
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth)) return false;
    geometry = {static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth)};
    return true;
}

// A screenshot left on the window, when the property names a pixmap that still exists and has
// the screen's depth (its pixels then have the screen's layout); else 0.
Pixmap ScreenshotOn(Display* display, ::Window window)
{
    const auto pixmap = IdProperty(display, window, "_SCREENSAVER_SCREENSHOT", XA_PIXMAP);
    Geometry geometry;
    return pixmap && GeometryOf(display, *pixmap, geometry) && geometry.depth == DefaultDepth(display, DefaultScreen(display)) ? *pixmap
                                                                                                                               : 0;
}

// Along one axis: the part of a picture `picture` long that lies under a window `length` long
// at `offset` on the screen, or the whole picture when the window is no shorter.
struct Span {
    int from;
    int length;
};
Span PartUnder(int offset, int length, int picture)
{
    if (length >= picture) return {0, picture};
    const int from = std::clamp(offset, 0, picture), to = std::clamp(offset + length, 0, picture);
    return {from, to - from};
}

bool CopyDrawable(Connection& connection, Drawable source, const Rect& part, Surface& into)
{
    Display* display = connection.Get();
    const int depth = DefaultDepth(display, DefaultScreen(display));
    const PixelFormat format = connection.FormatOf(DefaultVisual(display, DefaultScreen(display)), depth);
    const int width = std::min(into.Width(), part.w), height = std::min(into.Height(), part.h);
    bool copied = true;
    // Held still while it is read: no band then sees windows that another band does not, and a
    // picture cannot vanish half-way, so only the first band can fail.
    XGrabServer(display);
    for (int top = 0; top < height && copied; top += BandHeight) {
        const int rows = std::min(BandHeight, height - top);
        std::unique_ptr<XImage, int (*)(XImage*)> band(
            XGetImage(display, source, part.x, part.y + top, static_cast<unsigned>(width), static_cast<unsigned>(rows), AllPlanes, ZPixmap),
            [](XImage* image) { return XDestroyImage(image); });
        copied = band && band->bits_per_pixel / 8 == format.BytesPerPixel();
        for (int row = 0; copied && row < rows; ++row)
            format.DecodeRow(reinterpret_cast<const std::uint8_t*>(band->data) + static_cast<std::size_t>(row) * band->bytes_per_line,
                             width, into.Row(top + row));
    }
    XUngrabServer(display);
    XFlush(display);
    return copied;
}

// Copies the part of the picture under the window.
bool CopyPartUnder(Connection& connection, Drawable picture, const Rect& window, Surface& into)
{
    Geometry geometry;
    if (!GeometryOf(connection.Get(), picture, geometry)) return false;
    const Span x = PartUnder(window.x, window.w, geometry.width), y = PartUnder(window.y, window.h, geometry.height);
    return x.length > 0 && y.length > 0 && CopyDrawable(connection, picture, {x.from, y.from, x.length, y.length}, into);
}

} // namespace

bool CopyScreen(Connection& connection, ::Window window, const Rect& area, Surface& into)
{
    if (into.Width() <= 0 || into.Height() <= 0) return true;
    Display* display = connection.Get();
    const ::Window root = connection.Root();
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(display, window, root, area.x, area.y, &x, &y, &child)) return false;
    const Rect place{x, y, area.w, area.h};
    const Pixmap screenshots[] = {ScreenshotOn(display, window), window == root ? 0 : ScreenshotOn(display, root)};
    for (const Pixmap screenshot : screenshots)
        if (screenshot && CopyPartUnder(connection, screenshot, place, into)) return true;
    return CopyPartUnder(connection, root, place, into);
}

} // namespace wipora::x11
