#include "launch/SystemSwitch.h"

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

} // namespace wipora::choice
