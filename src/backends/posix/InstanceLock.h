#pragma once
// One process at a time per lock file: an exclusive flock(2) on a file in a folder that only
// its user can reach, so that no other user can take the lock first. The kernel drops the lock
// with the process, so a holder that crashed or was killed never leaves it behind; the file
// itself stays and is taken again by the next run.
#include <filesystem>
#include <string>
#include <string_view>

namespace wipora::posix {

class InstanceLock {
public:
    // Takes the lock; Held() is false when another process holds it, the path is empty, or the
    // system refuses (a folder that is missing, a link in the file's place).
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The name of the lock on an X display: one per display, so that two displays of one user are
// two screens. The display is named as DISPLAY names it; its screen number and a "unix" host
// or protocol, which name the same server another way, count for nothing.
std::string DisplayLockName(std::string_view display);

// Where the user's lock of that name lives: in the user's runtime folder ($XDG_RUNTIME_DIR, the
// system's folder for such files, private to the user and to this machine) where it is one:
// absolute, a folder of the user's own that no one else may enter. Else in a folder of the
// user's cache, made for it ($XDG_CACHE_HOME/wipora, or ~/.cache/wipora), with this machine's
// name in the file's, since a home folder may be shared between machines. Empty when neither
// can be had.
std::filesystem::path UserLockFile(std::string_view name);

// The name of the lock on a Wayland display: one per compositor socket, named as libwayland
// finds it (WAYLAND_DISPLAY, a path or a name in XDG_RUNTIME_DIR, "wayland-0" when unset), so
// that two names of one socket are one lock.
std::string WaylandLockName(std::string_view runtimeDir, std::string_view display);

} // namespace wipora::posix
