/*
 * Turns a screen-saver daemon's command line into a HackRun. Each argument is looked up in one
 * table of options, whose entries write into a CommandLine; arguments the table doesn't know are
 * passed through in order. Faults are collected rather than thrown, so one bad option doesn't stop
 * the rest from being read. Only after the whole line is read is the host chosen, from the options
 * and the window variable together. The setting overrides travel separately and are laid over the
 * file's settings by Over.
 */
#include "backends/x11/HackOptions.h"

#include "framework/Exceptions.h"
#include "framework/IntConvert.h"

#include <algorithm>
#include <array>
#include <exception>

namespace wipora::x11 {
namespace {

// What the options said, before the host is settled.
struct CommandLine {
    bool root = false;
    bool windowIdGiven = false;
    std::optional<WindowId> windowId;
    OptionOverrides overrides;
};

int PowerValue(std::string_view text)
{
    const int power = StrToInt(text);
    const SettingField& field = PowerField;
    if (power < field.low || power > field.high)
        throw Exception("--power の値 " + std::string(text) + " は " + std::to_string(field.low) + " から " + std::to_string(field.high) +
                        " の範囲にありません (--power takes " + std::to_string(field.low) + " to " + std::to_string(field.high) + ")");
    return power;
}

// The options, as the daemon's hacks declare theirs. An option with a value raises for a
// value it cannot take; the line is then left as it was.
struct HackOption {
    std::string_view name;
    bool takesValue;
    void (*take)(CommandLine& line, std::string_view value);
};

constexpr std::array<HackOption, 7> HackOptions{{
    {"root", false, [](CommandLine& line, std::string_view) { line.root = true; }},
    {"window-id", true,
     [](CommandLine& line, std::string_view value) {
         // Set before the conversion, which may throw: a bad id still marks the run as hosted.
         line.windowIdGiven = true;
         line.windowId = StrToInt(value);
     }},
    {"power", true, [](CommandLine& line, std::string_view value) { line.overrides.Power = PowerValue(value); }},
    {"slow", false, [](CommandLine& line, std::string_view) { line.overrides.Speed = 0; }},
    {"fast", false, [](CommandLine& line, std::string_view) { line.overrides.Speed = 1; }},
    {"standard", false, [](CommandLine& line, std::string_view) { line.overrides.Action = 0; }},
    {"random", false, [](CommandLine& line, std::string_view) { line.overrides.Action = 1; }},
}};

// The option an argument names, with one dash or two.
const HackOption* OptionNamed(std::string_view argument)
{
    if (!argument.starts_with('-')) return nullptr;
    // Only one or two dashes go, so "---root" becomes "-root" and matches nothing.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto option = std::find_if(HackOptions.begin(), HackOptions.end(), [&](const HackOption& o) { return o.name == argument; });
    return option == HackOptions.end() ? nullptr : &*option;
}

} // namespace

SaverOptions OptionOverrides::Over(SaverOptions fromFile) const
{
    // An override of 0 still counts as given: --slow turns a stored Speed of 1 into 0.
    fromFile.Action = Action.value_or(fromFile.Action);
    fromFile.Speed = Speed.value_or(fromFile.Speed);
    fromFile.Power = Power.value_or(fromFile.Power);
    return fromFile;
}

HackRun ParseHackRun(std::span<const std::string> args, std::string_view windowVariable)
{
    HackRun run;
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const HackOption* option = OptionNamed(args[i]);
        if (!option) {
            run.args.push_back(args[i]);
            continue;
        }
        if (option->takesValue && i + 1 >= args.size()) {
            run.faults.push_back("オプション " + args[i] + " には値が要ります (" + args[i] + " needs a value)");
            continue;
        }
        try {
            // The index moves past the value before the option reads it, so a rejected value is
            // not read again as an argument of its own.
            option->take(line, option->takesValue ? std::string_view(args[++i]) : std::string_view{});
        } catch (const std::exception& fault) {
            run.faults.emplace_back(fault.what());
        }
    }
    run.overrides = line.overrides;
    // Without a sign of a daemon, the unknown arguments go back as they came, along with the
    // overrides and faults.
    if (!line.root && !line.windowIdGiven && windowVariable.empty()) return run;
    // A readable --window-id wins over the variable, which also steps in when the id was bad or
    // only --root was given.
    if (!line.windowId && !windowVariable.empty()) {
        try {
            line.windowId = StrToInt(windowVariable);
        } catch (const std::exception& fault) {
            run.faults.push_back("XSCREENSAVER_WINDOW: " + std::string(fault.what()));
        }
    }
    // An id of 0 is still a given window; the virtual root is taken only when no id could be read.
    run.host = line.windowId ? HackHost{HackHost::Kind::GivenWindow, *line.windowId} : HackHost{HackHost::Kind::VirtualRoot, 0};
    run.args = {"/s"};
    return run;
}

} // namespace wipora::x11
