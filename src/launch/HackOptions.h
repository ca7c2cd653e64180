#pragma once
// The command line of a screen-saver daemon's hack, beside our own switches: where to draw
// ("--root", "--window-id ID", the XSCREENSAVER_WINDOW variable) and settings for this run alone
// ("--power N", "--slow", "--fast", "--standard", "--random"). Each option is taken with one
// dash or two, as the daemon's own hacks take them.
#include "launch/NamedOption.h"
#include "platform/Platform.h"
#include "settings/SaverOptions.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wipora {

// Where a hack run draws: nowhere given (our own windows), the virtual root window, or a
// window that the daemon or its settings program made for us. There the host owns input,
// the screen and our end.
struct HackHost {
    enum class Kind {
        OwnWindows,
        VirtualRoot,
        GivenWindow
    };
    Kind kind = Kind::OwnWindows;
    WindowId window = 0;

    bool Hosted() const { return kind != Kind::OwnWindows; }
    bool operator==(const HackHost&) const = default;
};

// Settings given on the command line for this run alone.
struct OptionOverrides {
    std::optional<int> Action;
    std::optional<int> Speed;
    std::optional<int> Power;

    // The settings with each value given here in place of theirs.
    SaverOptions AppliedTo(SaverOptions settings) const;
    bool operator==(const OptionOverrides&) const = default;
};

// An option that could not be taken: what the error box says where a run of our own ends with
// it, and the line, in English, that a hosted run prints and goes on after: the option and its
// value, what it expects, and what the run does instead.
struct HackFault {
    std::string shown;
    std::string line;
    bool operator==(const HackFault&) const = default;
};

struct HackRun {
    HackHost host;
    OptionOverrides overrides;
    // What is left for the launch's switch table: "/s" when the run draws in a host.
    std::vector<std::string> args;
    // The options that could not be taken, in command-line order, and in a hosted run every
    // argument it does not know. A hosted run reports them and goes on without them; a run of
    // ours ends as after a start-up error.
    std::vector<HackFault> faults;
};

// The settings a saver run uses, one rule for every kind of run: a host's run takes the host's
// options over the program's defaults and reads no settings file (what the host's settings
// program shows is what the run uses, an option it leaves out meaning the default); a run of
// our own takes the settings file's, each option given replacing its value for that run alone.
// Raises as ReadOption does.
SaverOptions ResolveSaverOptions(const HackRun& run, const std::filesystem::path& settingsFile);

// Takes the hack options out of the arguments, wherever they stand; never raises. A run is
// hosted when XSCREENSAVER_WINDOW is set (windowVariable, empty when unset), or "--root" or
// "--window-id" is given: it then draws in the window "--window-id" names, else in the
// variable's, else on the virtual root. Window ids are read like "/p"'s, so decimal and "0x"
// hexadecimal both serve.
HackRun ParseHackRun(std::span<const std::string> args, std::string_view windowVariable);

// The options as the usage lists them, in the table's order.
std::vector<NamedOption> HackOptionNames();

} // namespace wipora
