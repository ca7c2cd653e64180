#pragma once
#include "launch/HackOptions.h"
#include "platform/Platform.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace wipora {

// What a run shows, as the first argument picks it: the program's faces.
enum class LaunchMode {
    Options,
    Saver,
    Preview,
    PasswordAnswer
};

// A row of the switch table: its spellings (empty after the last), the face they pick, what the
// usage calls the value that follows them (empty for none) and the row's line in the usage.
struct SwitchRow {
    std::array<std::string_view, 4> spellings;
    LaunchMode mode;
    std::string_view value;
    std::string_view help;
};
std::span<const SwitchRow> SwitchTable();

// The face the switch table gives an argument, matched whole and case-sensitive; anything else
// opens the dialog. A backend's entry that must know the face before it picks its system asks here.
LaunchMode ModeFor(std::string_view argument);

// The program: takes the lock, picks a face from the first argument left on the command line
// (run.args, after the program's name) and runs it, a saver with the settings
// ResolveSaverOptions gives for the run. Returns the exit status: 1 when another instance
// holds the lock, else 0.
int Launch(Platform& platform, const HackRun& run);

// The same for a system whose hosts give no hack options: the arguments as they are.
int Launch(Platform& platform, std::span<const std::string> args);

} // namespace wipora
