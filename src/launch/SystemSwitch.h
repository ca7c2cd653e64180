#pragma once
// The switch that forces one of the two Linux systems, read here with the rest of the command
// line so that the usage lists it from its table.
#include "launch/NamedOption.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wipora::choice {

enum class System {
    X11,
    Wayland
};

// The command line less the switch that forces a system ("--x11", "--wayland", with one dash
// or two, anywhere; the last one given counts).
struct SystemSwitch {
    std::optional<System> forced;
    std::vector<std::string> args;
};
SystemSwitch TakeSystemSwitch(std::span<const std::string> args);

// The switches as the usage lists them, in the table's order.
std::vector<NamedOption> SystemSwitchNames();

} // namespace wipora::choice
