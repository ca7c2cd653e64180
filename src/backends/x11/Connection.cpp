#include "backends/x11/Connection.h"

#include "backends/x11/ErrorTrap.h"
#include "framework/Exceptions.h"

#include <X11/extensions/XShm.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <string>

namespace wipora::x11 {
namespace {

// Hiding the cursor arrived with version 4 of XFixes.
bool XFixesCanHideCursor(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 4, minor = 0;
    return XFixesQueryExtension(display, &eventBase, &errorBase) && XFixesQueryVersion(display, &major, &minor) && major >= 4;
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
}

Connection::~Connection() { XCloseDisplay(display_); }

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
