#pragma once
// The command line of a screen-saver daemon's hack, beside our own switches: where to draw
// ("-root", "-window-id ID", the XSCREENSAVER_WINDOW variable) and settings for this run alone
// ("-power N", "-slow", "-fast", "-standard", "-random"). Free of Xlib.
#include "launch/Settings.h"
#include "platform/Platform.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wipora::x11 {

// Where a hack run draws: nowhere given (our own windows), the virtual root window, or a
// window that the daemon made for us. There the daemon owns input and ends us.
struct HackHost {
    enum class Kind { OwnWindows, VirtualRoot, GivenWindow };
    Kind kind = Kind::OwnWindows;
    WindowId window = 0;

    bool operator==(const HackHost&) const = default;
};

// Settings given on the command line; each replaces the settings file's value for this run.
struct OptionOverrides {
    std::optional<int> Action;
    std::optional<int> Speed;
    std::optional<int> Power;

    SaverOptions Over(SaverOptions fromFile) const;
    bool operator==(const OptionOverrides&) const = default;
};

struct HackRun {
    HackHost host;
    OptionOverrides overrides;
    // What is left for the launch's switch table: "/s" when the run draws in a host.
    std::vector<std::string> args;
};

// Takes the hack options out of the arguments, wherever they stand. windowVariable is
// XSCREENSAVER_WINDOW's value (empty when unset); it names the host when "-root" is given or no
// switch of ours is, and "-window-id" comes before both. Window ids are read like "/p"'s, so
// decimal and "0x" hexadecimal both serve. Raises EConvertError for a value that is no whole
// number and Exception for a missing value or a power out of range.
HackRun ParseHackRun(std::span<const std::string> args, std::string_view windowVariable);

} // namespace wipora::x11
