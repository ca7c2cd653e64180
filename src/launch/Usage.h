#pragma once
// What the native program prints when it is asked for its usage on a terminal ("--help" or "-h"
// as the first argument of a run of our own): its switches, the hack options and where the
// settings file lives. Every other first argument keeps the switch table, which opens the
// settings dialog for what it does not know.
#include "launch/HackOptions.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace wipora {

// The spellings that ask for the usage.
inline constexpr std::array<std::string_view, 2> HelpSwitches{"--help", "-h"};

// Whether the command line asks for the usage: "--help" or "-h" first among what the hack
// options left, in a run that no host started (a host's run is always the saver).
bool UsageAsked(const HackRun& run);

// The usage, naming the settings file this run would read: each table's rows (the switches, the
// system switch, the hack options) laid out from the table, between the texts that no row owns.
std::string UsageText(const std::filesystem::path& settingsFile);

} // namespace wipora
