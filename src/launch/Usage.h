#pragma once
// What the native program prints when it is asked for its usage on a terminal ("--help" or "-h"
// as the first argument of a run of our own): its switches, the hack options and where the
// settings file lives. Every other first argument keeps the switch table, which opens the
// settings dialog for what it does not know.
#include "launch/HackOptions.h"

#include <filesystem>
#include <string>

namespace wipora {

// Whether the command line asks for the usage: "--help" or "-h" first among what the hack
// options left, in a run that no host started (a host's run is always the saver).
bool UsageAsked(const HackRun& run);

// The usage, naming the settings file this run would read.
std::string UsageText(const std::filesystem::path& settingsFile);

} // namespace wipora
