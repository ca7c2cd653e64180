/*
 * Works out the settings path from the environment anew at each call; the path for saving comes
 * from the one for reading, so both name one file.
 */
#include "backends/posix/Session.h"

#include "framework/Application.h"
#include "framework/Text.h"
#include "settings/SettingsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace wipora::posix {

std::string HomeFolder()
{
    // A HOME set to nothing counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::filesystem::path SettingsFile()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // Unset goes in as empty, since text cannot be built from a null pointer.
    return ConfigSettingsPath(configHome ? configHome : "", HomeFolder());
}

std::filesystem::path SettingsFileToSave()
{
    auto path = SettingsFile();
    CreateSettingsFolder(path);
    return path;
}

void PrintLine(std::string_view text)
{
    const std::string line = LogLine(text);
    // The title is printed by its length, as a view need not end in a null.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(ApplicationTitle.size()), ApplicationTitle.data(), line.c_str());
}

} // namespace wipora::posix
