#pragma once
// What both Linux backends take from the user's session: the home folder, the settings file in
// it, and a line on stderr for a message that has no box to go in.
#include <filesystem>
#include <string>
#include <string_view>

namespace wipora::posix {

// HOME, else the user database's; empty when neither knows.
std::string HomeFolder();

// The settings file, by the rule of settings/SettingsPath from XDG_CONFIG_HOME and the home
// folder.
std::filesystem::path SettingsFile();
// The same, with its folder made: the file writer writes files only.
std::filesystem::path SettingsFileToSave();

// The message as one line on stderr, after the application title, capped and escaped as
// LogLine makes it.
void PrintLine(std::string_view text);

} // namespace wipora::posix
