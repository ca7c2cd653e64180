/*
 * Takes the system switch out of the command line by matching each argument's name against one
 * table, which also supplies the usage's rows. Arguments that match no row pass on in their order,
 * dashes included.
 */
#include "launch/SystemSwitch.h"

#include <algorithm>
#include <array>

namespace wipora::choice {
namespace {

struct SystemSwitchRow {
    NamedOption named;
    System system;
};

constexpr std::array<SystemSwitchRow, 2> SystemSwitches{{
    {{"wayland",
      {},
      "run on Wayland: the saver covers every output of a wlroots compositor (sway and its kin) through its layer shell, over each "
      "output's snapshot by screencopy; where the compositor lacks them, a line on stderr says so and the saver ends with 1"},
     System::Wayland},
    {{"x11", {}, "run on X11 (under XWayland it sees only the X clients)"}, System::X11},
}};

} // namespace

SystemSwitch TakeSystemSwitch(std::span<const std::string> args)
{
    SystemSwitch result;
    for (const std::string& arg : args) {
        const std::string_view name = NameIn(arg);
        const auto row =
            std::find_if(SystemSwitches.begin(), SystemSwitches.end(), [&](const SystemSwitchRow& r) { return r.named.name == name; });
        // A plain word has an empty name, which no row bears, so it is kept. A matched switch is
        // dropped even when a later one overrides it: "--x11 -wayland /s" forces Wayland and
        // leaves "/s".
        if (row == SystemSwitches.end()) result.args.push_back(arg);
        else result.forced = row->system;
    }
    return result;
}

std::vector<NamedOption> SystemSwitchNames()
{
    std::vector<NamedOption> names;
    for (const SystemSwitchRow& row : SystemSwitches) names.push_back(row.named);
    return names;
}

} // namespace wipora::choice
