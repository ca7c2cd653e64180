// The program's run on Wayland (backends/linux/Main.cpp picks it):
// - the portable launch with the arguments as they are
// Missing: nothing known.
#include "backends/wayland/Entry.h"

#include "backends/wayland/Platform.h"
#include "framework/Exceptions.h"
#include "launch/Launch.h"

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

int Main(std::span<const std::string> args, DialogToolkit& toolkit)
{
    WaylandPlatform platform(toolkit);
    return Launch(platform, args);
}

} // namespace wipora::wayland
