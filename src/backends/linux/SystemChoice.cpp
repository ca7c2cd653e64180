/*
 * Picks the backend by the first test that settles it, so an X11-only run outranks even a forced
 * Wayland.
 */
#include "backends/linux/SystemChoice.h"

namespace wipora::choice {

System ChooseSystem(const std::optional<System>& forced, const Session& session)
{
    if (session.x11Only) return System::X11;
    if (forced) return *forced;
    if (!session.waylandDisplay) return System::X11;
    return session.layerShell || !session.x11Display ? System::Wayland : System::X11;
}

} // namespace wipora::choice
