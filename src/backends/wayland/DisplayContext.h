#pragma once
// What the Wayland backend's parts share in a run: the connection, the instance lock, the
// saver window the message loop serves and the cursor's state. One for the run, owned by the
// platform.
#include "backends/posix/InstanceLock.h"
#include "backends/wayland/Connection.h"

#include <optional>

namespace wipora::wayland {

class ShownPicture;
class WaylandSaverWindow;

class DisplayContext {
public:
    DisplayContext() = default;
    DisplayContext(const DisplayContext&) = delete;
    DisplayContext& operator=(const DisplayContext&) = delete;

    // The connection, opened at the first need of it; an output the compositor removes takes
    // the saver window's cover on it along. Raises Exception when there is none.
    Connection& Connected();

    // The lock of one instance on this Wayland display, held until the process ends.
    bool TakeInstanceLock();

    // The saver window, whose events the message loop serves.
    WaylandSaverWindow* SaverWindow() const { return saverWindow_; }
    void SetSaverWindow(WaylandSaverWindow* window) { saverWindow_ = window; }
    // imgMain's memory, made by the platform; it lives as long as imgMain, which the saver window,
    // its one user, is made after and gone before.
    ShownPicture* Picture() const { return picture_; }
    void SetPicture(ShownPicture* picture) { picture_ = picture; }
    bool CursorHidden() const { return cursorHidden_; }
    void SetCursorHidden(bool hidden) { cursorHidden_ = hidden; }

private:
    std::optional<posix::InstanceLock> instanceLock_;
    std::optional<Connection> connection_;
    WaylandSaverWindow* saverWindow_ = nullptr;
    ShownPicture* picture_ = nullptr;
    bool cursorHidden_ = false;
};

} // namespace wipora::wayland
