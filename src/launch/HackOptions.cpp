/*
 * Turns a command line into a HackRun and works out the settings that run uses. ParseHackRun finds
 * each argument in the HackOptions table, whose take functions fill a CommandLine; a value that
 * fails becomes a fault, and an unknown argument stays in args. The host is settled only after the
 * whole line is read, because the window options may stand anywhere. In a hosted run the arguments
 * left over then become faults too, and "/s" replaces them. ResolveSaverOptions later lays the
 * overrides over the defaults or the settings file.
 */
#include "launch/HackOptions.h"

#include "framework/Exceptions.h"
#include "framework/IntConvert.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

namespace wipora {
namespace {

// What the options said, before the host is settled.
struct CommandLine {
    bool root = false;
    // Kept apart from windowId: it stays true when the id cannot be read, so the run still counts
    // as hosted.
    bool windowIdGiven = false;
    std::optional<WindowId> windowId;
    OptionOverrides overrides;
};

int PowerValue(std::string_view text)
{
    // Text that is no number raises here with the conversion's own message; the range, both ends
    // included, is checked after that.
    const int power = StrToInt(text);
    const SettingField& field = PowerField;
    if (power < field.low || power > field.high)
        throw Exception("--power の値 " + std::string(text) + " は " + std::to_string(field.low) + " から " + std::to_string(field.high) +
                        " の範囲にありません (--power takes " + std::to_string(field.low) + " to " + std::to_string(field.high) + ")");
    return power;
}

// The options, as the daemon's hacks declare theirs. An option with a value raises, with the
// box's text, for a value it cannot take; the line is then left as it was. `expects` and
// `instead` say in a hosted run's line what the value must be and what the run does without it.
struct HackOption {
    NamedOption named;
    void (*take)(CommandLine& line, std::string_view value);
    std::string_view expects = {};
    std::string_view instead = {};
};

constexpr std::string_view WindowIdExpected = "a window id (decimal, or hexadecimal after 0x)";

// The array size must follow the number of rows: too many rows do not compile, but too few leave
// an entry with no name and a null take. The take functions run in command-line order, so of two
// options for one setting the later wins: "--slow --fast" leaves Speed at 1.
constexpr std::array<HackOption, 7> HackOptions{{
    {{"root", {}, "draw in the daemon's window (XSCREENSAVER_WINDOW), or on the root window"},
     [](CommandLine& line, std::string_view) { line.root = true; }},
    {{"window-id", "WINDOW", "draw in the window WINDOW"},
     [](CommandLine& line, std::string_view value) {
         // Set before the conversion, which may raise and skip the line after it.
         line.windowIdGiven = true;
         line.windowId = StrToInt(value);
     },
     WindowIdExpected,
     "drawing in XSCREENSAVER_WINDOW's window, or on the root window"},
    {{"standard", {}, "rows from the top down"}, [](CommandLine& line, std::string_view) { line.overrides.Action = 0; }},
    {{"random", {}, "rows at random heights"}, [](CommandLine& line, std::string_view) { line.overrides.Action = 1; }},
    {{"slow", {}, "a step every 100 ms"}, [](CommandLine& line, std::string_view) { line.overrides.Speed = 0; }},
    {{"fast", {}, "a step every 10 ms"}, [](CommandLine& line, std::string_view) { line.overrides.Speed = 1; }},
    {{"power", "N", "wiping power N, 0 to 10"},
     [](CommandLine& line, std::string_view value) { line.overrides.Power = PowerValue(value); },
     "a whole number from 0 to 10",
     "using the default power, 7"},
}};

const HackOption* OptionNamed(std::string_view argument)
{
    const std::string_view name = NameIn(argument);
    const auto option = std::find_if(HackOptions.begin(), HackOptions.end(), [&](const HackOption& o) { return o.named.name == name; });
    // The pointer leads into the constant table, so it stays valid for the whole run.
    return option == HackOptions.end() ? nullptr : &*option;
}

// The edits (a letter added, dropped or changed, or two neighbours swapped) from a to b.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // d[i][j] holds the edits between the first i letters of a and the first j of b; the answer is
    // the last cell.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two swapped neighbours cost one edit instead of two: "solw" is 1 away from "slow".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// A hosted run's line for an argument it does not know, with the option it most likely meant:
// one at most two edits away, and closer than half its name.
std::string UnknownArgumentLine(std::string_view argument)
{
    const std::string_view name = NameIn(argument);
    if (name.empty()) return std::string(argument) + ": not an option of this hack; ignored";
    const HackOption* nearest = nullptr;
    // Starting at 3 with a strict comparison admits distances up to 2, and on a tie the earlier
    // row stays. The second condition holds short names tighter: "root" allows 1 edit, since 2 * 2
    // is not below 4, while "standard" allows 2.
    std::size_t best = 3;
    for (const HackOption& option : HackOptions)
        if (const std::size_t distance = EditDistance(name, option.named.name); distance < best && 2 * distance < option.named.name.size())
            best = distance, nearest = &option;
    std::string line = std::string(argument) + ": unknown option";
    if (nearest) line += " (did you mean --" + std::string(nearest->named.name) + "?)";
    return line + "; ignored";
}

} // namespace

SaverOptions OptionOverrides::AppliedTo(SaverOptions settings) const
{
    settings.Action = Action.value_or(settings.Action);
    settings.Speed = Speed.value_or(settings.Speed);
    settings.Power = Power.value_or(settings.Power);
    return settings;
}

SaverOptions ResolveSaverOptions(const HackRun& run, const std::filesystem::path& settingsFile)
{
    // A hosted run never reaches ReadOption, so a bad settings file cannot stop it.
    return run.overrides.AppliedTo(run.host.Hosted() ? SaverOptions{} : ReadOption(settingsFile));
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
        // Copied before the index moves on to the value, so that both messages name the option.
        const std::string given = args[i];
        // Only the last argument can lack its value; the run goes on without that option.
        if (option->named.TakesValue() && i + 1 >= args.size()) {
            run.faults.push_back({"オプション " + given + " には値が要ります (" + given + " needs a value)",
                                  given + ": expected " + std::string(option->expects) + " after it; " + std::string(option->instead)});
            continue;
        }
        // The next argument is the value whatever it looks like: "--power --slow" uses up
        // "--slow", which then fails as a number.
        const std::string_view value = option->named.TakesValue() ? std::string_view(args[++i]) : std::string_view{};
        try {
            // A take function that raises has not stored its value, so "--power 11" alone leaves
            // Power unset and one fault recorded.
            option->take(line, value);
        } catch (const std::exception& fault) {
            run.faults.push_back({fault.what(), given + " " + std::string(value) + ": expected " + std::string(option->expects) + "; " +
                                                    std::string(option->instead)});
        }
    }
    // Stored before the early return below, as a run in our own windows uses the overrides too.
    run.overrides = line.overrides;
    // Here the unknown arguments are left in args for the launch's switch table, not turned into
    // faults.
    if (!line.root && !line.windowIdGiven && windowVariable.empty()) return run;
    // The variable is read only when no usable id came from the line, so it also serves after a
    // "--window-id" that failed. If it fails as well, windowId stays unset and the run draws on
    // the virtual root.
    if (!line.windowId && !windowVariable.empty()) {
        try {
            line.windowId = StrToInt(windowVariable);
        } catch (const std::exception& fault) {
            run.faults.push_back(
                {"XSCREENSAVER_WINDOW: " + std::string(fault.what()), "XSCREENSAVER_WINDOW=" + std::string(windowVariable) + ": expected " +
                                                                          std::string(WindowIdExpected) + "; drawing on the root window"});
        }
    }
    // A host starts the saver: what it gave that is no option of ours is named and left.
    for (const std::string& argument : run.args) {
        // This line hides the CommandLine of the same name inside the loop only; the host below is
        // taken from the outer one.
        const std::string line = UnknownArgumentLine(argument);
        run.faults.push_back({line, line});
    }
    // A window id wins even when "--root" was given; that option only makes the run hosted.
    run.host = line.windowId ? HackHost{HackHost::Kind::GivenWindow, *line.windowId} : HackHost{HackHost::Kind::VirtualRoot, 0};
    // Must follow the loop above, which still reads the old arguments.
    run.args = {"/s"};
    return run;
}

std::vector<NamedOption> HackOptionNames()
{
    std::vector<NamedOption> names;
    for (const HackOption& option : HackOptions) names.push_back(option.named);
    return names;
}

} // namespace wipora
