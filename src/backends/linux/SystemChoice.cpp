#include "backends/linux/SystemChoice.h"

#include <string_view>

namespace wipora::choice {

SystemSwitch TakeSystemSwitch(std::span<const std::string> args)
{
    SystemSwitch result;
    for (const std::string& arg : args) {
        const std::string_view name = std::string_view(arg).substr(arg.starts_with("--") ? 2 : arg.starts_with("-") ? 1 : 0);
        const bool dashed = arg.starts_with("-");
        if (dashed && name == "x11") result.forced = System::X11;
        else if (dashed && name == "wayland") result.forced = System::Wayland;
        else result.args.push_back(arg);
    }
    return result;
}

System ChooseSystem(const std::optional<System>& forced, const Session& session)
{
    if (session.x11Only) return System::X11;
    if (forced) return *forced;
    if (!session.waylandDisplay) return System::X11;
    return session.layerShell || !session.x11Display ? System::Wayland : System::X11;
}

} // namespace wipora::choice
