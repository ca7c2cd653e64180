#pragma once
// The connection to the X server, opened once per run, and what the backend needs to know
// about that server: its default screen, its monitors, and which of the extensions we use it
// has.
#include "backends/x11/PixelFormat.h"
#include "pixels/Surface.h"

#include <X11/Xlib.h>

#include <vector>

namespace wipora::x11 {

class Connection {
public:
    // Opens $DISPLAY; raises Exception when there is none to open.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* Get() const { return display_; }
    ::Window Root() const { return DefaultRootWindow(display_); }
    // MIT-SHM images, usable over this connection (the server can reach our memory).
    bool HasShm() const { return hasShm_; }
    // XFixes cursor hiding.
    bool HasXFixes() const { return hasXFixes_; }
    // The monitors on the root window, the primary first, as RandR 1.5 reports them, else as
    // Xinerama does; none when the server has neither.
    std::vector<Rect> Monitors() const;
    // How images of this visual and depth hold their pixels on this server; raises Exception
    // for a visual that is not TrueColor or a layout PixelFormat cannot convert.
    PixelFormat FormatOf(const Visual* visual, int depth) const;

private:
    Display* display_;
    bool hasShm_ = false;
    bool hasXFixes_ = false;
    bool hasRandrMonitors_ = false;
    bool hasXinerama_ = false;
};

} // namespace wipora::x11
