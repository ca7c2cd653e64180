/*
 * Splits a command line into a drawing host, overrides for this run and arguments for the launch.
 * ParseHackRun reads the arguments once, the last of conflicting options winning, and picks the
 * host only afterwards, since that depends on what is left over.
 */
#include "platform/x11/HackOptions.h"

#include "platform/Exceptions.h"
#include "platform/IntConvert.h"

#include <algorithm>

namespace wipora::x11 {
namespace {

const SettingField& PowerField()
{
    // Dereferenced without a check for the end: SettingFields must keep an entry for Power.
    return *std::find_if(SettingFields.begin(), SettingFields.end(),
                         [](const SettingField& field) { return field.value == &SaverOptions::Power; });
}

int PowerValue(std::string_view text)
{
    const int power = StrToInt(text);
    const SettingField& field = PowerField();
    if (power < field.low || power > field.high)
        throw Exception("-power の値 " + std::string(text) + " は " + std::to_string(field.low) + " から " +
                        std::to_string(field.high) + " の範囲にありません (-power takes " + std::to_string(field.low) +
                        " to " + std::to_string(field.high) + ")");
    return power;
}

} // namespace

SaverOptions OptionOverrides::Over(SaverOptions fromFile) const
{
    // An option that was not given leaves the file's value.
    fromFile.Action = Action.value_or(fromFile.Action);
    fromFile.Speed = Speed.value_or(fromFile.Speed);
    fromFile.Power = Power.value_or(fromFile.Power);
    return fromFile;
}

HackRun ParseHackRun(std::span<const std::string> args, std::string_view windowVariable)
{
    HackRun run;
    bool root = false;
    std::optional<WindowId> windowId;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size())
                throw Exception("オプション " + argument + " には値が要ります (" + argument + " needs a value)");
            // Moves the loop past the value, so it is not read as an option itself.
            return args[++i];
        };
        if (argument == "-root") root = true;
        else if (argument == "-window-id") windowId = StrToInt(value());
        else if (argument == "-power") run.overrides.Power = PowerValue(value());
        else if (argument == "-slow") run.overrides.Speed = 0;
        else if (argument == "-fast") run.overrides.Speed = 1;
        else if (argument == "-standard") run.overrides.Action = 0;
        else if (argument == "-random") run.overrides.Action = 1;
        else run.args.push_back(argument);
    }
    // An empty first argument does not count as a switch.
    const bool namesOurSwitch = !run.args.empty() && !run.args.front().empty();
    // With 0x1a in the variable, no arguments or "-root" choose window 26, while "/c" alone keeps
    // our own windows. After "-window-id" the variable is not read at all.
    if (!windowId && !windowVariable.empty() && (root || !namesOurSwitch)) windowId = StrToInt(windowVariable);
    if (windowId) run.host = {HackHost::Kind::GivenWindow, *windowId};
    else if (root) run.host = {HackHost::Kind::VirtualRoot, 0};
    // Replaces whatever was left over, so a run in a host launches as a saver.
    if (run.host.kind != HackHost::Kind::OwnWindows) run.args = {"/s"};
    return run;
}

} // namespace wipora::x11
