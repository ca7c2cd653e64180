#pragma once
// One process at a time per name: a Unix socket bound to that name in Linux's abstract
// namespace. The kernel drops the name together with the socket, so a holder that crashed or
// was killed never leaves the lock behind, and nothing is written to disk.
#include <string>
#include <string_view>

namespace wipora::posix {

class InstanceLock {
public:
    // Takes the lock; Held() is false when another process holds it, the name is empty or too
    // long, or the system refuses.
    explicit InstanceLock(std::string_view name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return socket_ >= 0; }

private:
    int socket_ = -1;
};

// The name of a user's lock on an X display: one per user and display, so that two displays
// of one user are two screens. The display is named as DISPLAY names it; its screen number
// and a "unix" host name, which name the same server another way, count for nothing.
std::string DisplayLockName(unsigned long userId, std::string_view display);

// The name of a user's lock on a Wayland display: one per user and compositor socket, named as
// libwayland finds it (WAYLAND_DISPLAY, a path or a name in XDG_RUNTIME_DIR, "wayland-0" when
// unset), so that two names of one socket are one lock.
std::string WaylandLockName(unsigned long userId, std::string_view runtimeDir, std::string_view display);

} // namespace wipora::posix
