// The connection to the X server:
// - opened from $DISPLAY, with the error handlers installed first
// - the extensions the backend uses: MIT-SHM, XFixes 4 (cursor hiding), RandR 1.5 and Xinerama
//   (the monitors)
// - the monitors: RandR 1.5's active ones, the primary first, else Xinerama's screens
// - a visual's pixel layout (PixelFormat)
// Missing: nothing known.
#include "backends/x11/Connection.h"

#include "backends/x11/ErrorTrap.h"
#include "framework/Exceptions.h"

#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace wipora::x11 {
namespace {

// Hiding the cursor arrived with version 4 of XFixes.
bool XFixesCanHideCursor(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 4, minor = 0;
    return XFixesQueryExtension(display, &eventBase, &errorBase) && XFixesQueryVersion(display, &major, &minor) && major >= 4;
}

// Monitors, as distinct from outputs, arrived with version 1.5 of RandR.
bool RandrHasMonitors(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 1, minor = 5;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

std::vector<Rect> RandrMonitors(Display* display, ::Window root)
{
    int count = 0;
    const std::unique_ptr<XRRMonitorInfo, void (*)(XRRMonitorInfo*)> monitors(XRRGetMonitors(display, root, True, &count), XRRFreeMonitors);
    std::vector<Rect> found;
    for (int i = 0; monitors && i < count; ++i) {
        const XRRMonitorInfo& monitor = monitors.get()[i];
        const Rect place{monitor.x, monitor.y, monitor.width, monitor.height};
        if (monitor.primary) found.insert(found.begin(), place);
        else found.push_back(place);
    }
    return found;
}

// Xinerama has no primary: its first screen stands first.
std::vector<Rect> XineramaMonitors(Display* display)
{
    int count = 0;
    const std::unique_ptr<XineramaScreenInfo, int (*)(void*)> screens(XineramaQueryScreens(display, &count), XFree);
    std::vector<Rect> found;
    for (int i = 0; screens && i < count; ++i) {
        const XineramaScreenInfo& screen = screens.get()[i];
        found.push_back({screen.x_org, screen.y_org, screen.width, screen.height});
    }
    return found;
}

} // namespace

Connection::Connection()
{
    InstallErrorHandlers();
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) throw Exception("ディスプレイが指定されていません (DISPLAY is not set)");
        throw Exception("ディスプレイ " + std::string(name) + " に接続できません (cannot open the X display " + name + ")");
    }
    // The extension may be there while our memory is not reachable (a server on another
    // machine); the framebuffer finds that out when it attaches its first segment.
    hasShm_ = XShmQueryExtension(display_);
    hasXFixes_ = XFixesCanHideCursor(display_);
    hasRandrMonitors_ = RandrHasMonitors(display_);
    int eventBase = 0, errorBase = 0;
    hasXinerama_ = XineramaQueryExtension(display_, &eventBase, &errorBase);
}

Connection::~Connection() { XCloseDisplay(display_); }

std::vector<Rect> Connection::Monitors() const
{
    if (hasRandrMonitors_)
        if (auto monitors = RandrMonitors(display_, Root()); !monitors.empty()) return monitors;
    if (hasXinerama_ && XineramaIsActive(display_)) return XineramaMonitors(display_);
    return {};
}

PixelFormat Connection::FormatOf(const Visual* visual, int depth) const
{
    int bitsPerPixel = 0, count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(display_, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == depth) bitsPerPixel = formats[i].bits_per_pixel;
        XFree(formats);
    }
    if (visual->c_class != TrueColor) throw UnsupportedVisual();
    return PixelFormat(static_cast<std::uint32_t>(visual->red_mask), static_cast<std::uint32_t>(visual->green_mask),
                       static_cast<std::uint32_t>(visual->blue_mask), depth, bitsPerPixel, ImageByteOrder(display_) == MSBFirst);
}

} // namespace wipora::x11
