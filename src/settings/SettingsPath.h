#pragma once
// Where the settings file lives, by each system's rule. Portable: the callers pass what their
// system says (the program's path; the variables' values, an unset variable as the empty text).
#include <filesystem>
#include <string_view>

namespace wipora {

inline constexpr std::string_view SettingsFileName = "Wipora.ini";

// The settings file beside the program: its path cut after the last backslash, plus the file
// name; a path without a backslash gives the file name alone.
std::filesystem::path SettingsPathBeside(std::string_view programPath);

// The one settings file a Windows program reads and saves: beside it where the settings stay
// there (where it may write there, as a portable copy keeps its settings with it, or where the
// user made the file there read-only to keep them), else appData\Wipora\Wipora.ini, appData
// being the user's application data folder (for a program in the system folder, which a
// standard user may not write). Without such a folder (appData empty), beside it all the same,
// where a save reports what stops it.
std::filesystem::path WindowsSettingsPath(std::string_view programPath, bool stayBeside, std::string_view appData);

// On systems that follow the XDG base-directory rules: $XDG_CONFIG_HOME/wipora/Wipora.ini, and
// $HOME/.config/wipora/Wipora.ini when XDG_CONFIG_HOME is unset, empty or relative (the rules
// count only an absolute path). With neither an absolute XDG_CONFIG_HOME nor an absolute HOME,
// the file name alone (the current folder), as a program path without a folder gives on Windows.
std::filesystem::path ConfigSettingsPath(std::string_view xdgConfigHome, std::string_view home);

// Makes the folders above the file that are missing: on POSIX systems each readable by its owner
// only, as the base-directory rules ask; on Windows with the access its parent passes on. Where
// one cannot be made, those this call made are removed again, and the save reports the file.
void CreateSettingsFolder(const std::filesystem::path& settingsFile);

} // namespace wipora
