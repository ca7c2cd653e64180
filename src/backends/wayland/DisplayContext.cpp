// The Wayland backend's state of a run:
// - the connection, opened at its first need; an output removed takes the saver's cover on it
// - the instance lock: a file lock per Wayland display in the user's runtime folder
//   (posix/InstanceLock)
// - the saver window, the settings dialog and the cursor's state, which the platform, the saver
//   window and the message loop all reach
// Missing: nothing known.
#include "backends/wayland/DisplayContext.h"

#include "backends/wayland/SaverWindow.h"

#include <cstdlib>

namespace wipora::wayland {

Connection& DisplayContext::Connected()
{
    if (!connection_) {
        connection_.emplace();
        connection_->OnOutputRemoved([this](Output& output) {
            if (saverWindow_) saverWindow_->OutputRemoved(output);
        });
    }
    return *connection_;
}

bool DisplayContext::TakeInstanceLock()
{
    // Named as libwayland finds the socket, unset variables as empty.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    instanceLock_.emplace(posix::UserLockFile(posix::WaylandLockName(runtimeDir ? runtimeDir : "", display ? display : "")));
    return instanceLock_->Held();
}

} // namespace wipora::wayland
