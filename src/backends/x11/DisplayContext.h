#pragma once
// What the X11 backend's parts share in a run: the connection, the host a hack run draws for,
// the screen's size as the server last announced it, the instance lock, the saver window the
// message loop serves and the cursor's state. One for the run, owned by the platform.
#include "backends/posix/InstanceLock.h"
#include "backends/x11/Connection.h"
#include "launch/HackOptions.h"

#include <optional>

namespace wipora::x11 {

class X11SaverWindow;

class DisplayContext {
public:
    // host comes from a screen-saver daemon's command line (launch/HackOptions.h).
    explicit DisplayContext(HackHost host) : host_(host) {}
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    // The connection, opened at the first need of it, so that switches that show no window run
    // without a display. Raises Exception when there is none.
    Connection& Connected();
    // Whether the run draws in a host's window (a hack run) rather than in windows of its own.
    bool Hosted() const { return host_.Hosted(); }
    // The window a hack run draws in; 0 when the saver makes windows of its own, and in a hack
    // run whose host id is 0, which like an id of a window that is gone names no window.
    ::Window HackHostWindow();
    // The window whose size is the screen's: the root window, or a hack's host (0 when its id
    // names none).
    ::Window ScreenWindow();
    // The screen window's size as the server last announced it; empty when it is gone.
    const Rect& Screen()
    {
        Connected();
        return screen_;
    }
    // Follows the screen window's size from the events the message loop reads.
    void Follow(const XEvent& event);
    // The part of the screen a hack's window stands for where it is smaller than the primary
    // monitor (a settings program's preview pane) and holds no screenshot of its own size: the
    // saver then runs at that monitor's size and the window shows it shrunk. Nullopt for any
    // other window.
    const std::optional<Rect>& Miniature()
    {
        Connected();
        return miniature_;
    }

    // The lock of one instance on this display, held until the process ends; a hosted run
    // takes none, since its host runs one instance per monitor and one more for its preview.
    bool TakeInstanceLock();

    // The saver window, whose events the message loop serves.
    X11SaverWindow* SaverWindow() const { return saverWindow_; }
    void SetSaverWindow(X11SaverWindow* window) { saverWindow_ = window; }
    bool CursorHidden() const { return cursorHidden_; }
    void SetCursorHidden(bool hidden) { cursorHidden_ = hidden; }

private:
    const HackHost host_;
    std::optional<posix::InstanceLock> instanceLock_;
    std::optional<Connection> connection_;
    ::Window hostWindow_ = 0;
    Rect screen_;
    std::optional<Rect> miniature_;
    X11SaverWindow* saverWindow_ = nullptr;
    bool cursorHidden_ = false;
};

} // namespace wipora::x11
