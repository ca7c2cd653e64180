#include "platform/x11/Snapshot.h"

#include "platform/x11/Properties.h"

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

// The daemon's screenshot, when the property names a pixmap that still exists and has the
// screen's depth (its pixels then have the screen's layout); else 0.
Pixmap DaemonScreenshot(Display* display, ::Window root)
{
    const auto pixmap = IdProperty(display, root, "_SCREENSAVER_SCREENSHOT", XA_PIXMAP);
    Geometry geometry;
    return pixmap && GeometryOf(display, *pixmap, geometry) && geometry.depth == DefaultDepth(display, DefaultScreen(display))
               ? *pixmap
               : 0;
}

bool CopyDrawable(Connection& connection, Drawable source, const Geometry& geometry, Surface& into)
{
    Display* display = connection.Get();
    const PixelFormat format = connection.FormatOf(DefaultVisual(display, DefaultScreen(display)), geometry.depth);
    const int width = std::min(into.Width(), geometry.width), height = std::min(into.Height(), geometry.height);
    bool copied = true;
    // Held still while it is read: no band then sees windows that another band does not, and a
    // picture cannot vanish half-way, so only the first band can fail.
    XGrabServer(display);
    for (int top = 0; top < height && copied; top += BandHeight) {
        const int rows = std::min(BandHeight, height - top);
        std::unique_ptr<XImage, int (*)(XImage*)> band(
            XGetImage(display, source, 0, top, static_cast<unsigned>(width), static_cast<unsigned>(rows), AllPlanes, ZPixmap),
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

} // namespace

bool CopyScreen(Connection& connection, Surface& into)
{
    if (into.Width() <= 0 || into.Height() <= 0) return true;
    Display* display = connection.Get();
    Geometry geometry;
    if (const Pixmap screenshot = DaemonScreenshot(display, connection.Root());
        screenshot && GeometryOf(display, screenshot, geometry) && CopyDrawable(connection, screenshot, geometry, into))
        return true;
    return GeometryOf(display, connection.Root(), geometry) && CopyDrawable(connection, connection.Root(), geometry, into);
}

} // namespace wipora::x11
