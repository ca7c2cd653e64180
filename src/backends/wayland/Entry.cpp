// The program's run on Wayland (backends/linux/Main.cpp picks it):
// - SIGTERM ends the process, whatever disposition or mask the process that started it (an idle
//   daemon) passed on
// - the portable launch with the arguments as they are
// Missing: nothing known.
#include "backends/wayland/Entry.h"

#include "backends/wayland/Platform.h"
#include "framework/Exceptions.h"
#include "launch/Launch.h"

#include <signal.h>

namespace wipora::wayland {

CompositorOffer AskCompositor()
{
    try {
        const Connection connection;
        return {true, connection.LayerShell() != nullptr};
    } catch (const Exception&) {
        return {};
    }
}

int Main(std::span<const std::string> args)
{
    ::signal(SIGTERM, SIG_DFL);
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &terminate, nullptr);
    WaylandPlatform platform;
    return Launch(platform, args);
}

} // namespace wipora::wayland
