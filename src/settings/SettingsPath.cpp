#include "settings/SettingsPath.h"

#include <string>
#include <system_error>
#include <vector>

namespace wipora {
namespace {

std::filesystem::path Utf8Path(std::string_view text) { return std::filesystem::path(std::u8string(text.begin(), text.end())); }

} // namespace

std::filesystem::path SettingsPathBeside(std::string_view programPath)
{
    // In UTF-8 a backslash byte is always a character of its own, never part of another.
    const std::size_t cut = programPath.rfind('\\');
    const std::string_view folder = cut == std::string_view::npos ? std::string_view{} : programPath.substr(0, cut + 1);
    return Utf8Path(std::string(folder) + std::string(SettingsFileName));
}

std::filesystem::path WindowsSettingsPath(std::string_view programPath, bool stayBeside, std::string_view appData)
{
    if (stayBeside || appData.empty()) return SettingsPathBeside(programPath);
    // Built as text, as the path beside the program is: a Windows path on every system the rule
    // is tested on.
    const std::string_view separator = appData.ends_with('\\') ? "" : "\\";
    return Utf8Path(std::string(appData) + std::string(separator) + "Wipora\\" + std::string(SettingsFileName));
}

std::filesystem::path ConfigSettingsPath(std::string_view xdgConfigHome, std::string_view home)
{
    const std::filesystem::path fileName = Utf8Path(SettingsFileName);
    std::filesystem::path config;
    if (!xdgConfigHome.empty() && Utf8Path(xdgConfigHome).is_absolute()) config = Utf8Path(xdgConfigHome);
    else if (!home.empty() && Utf8Path(home).is_absolute()) config = Utf8Path(home) / ".config";
    else return fileName;
    return config / "wipora" / fileName;
}

void CreateSettingsFolder(const std::filesystem::path& settingsFile)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (auto folder = settingsFile.parent_path(); !folder.empty() && !std::filesystem::exists(folder, error);
         folder = folder.parent_path()) {
        missing.push_back(folder);
        if (folder == folder.parent_path()) break;
    }
    std::vector<std::filesystem::path> made;
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        // One that another program made meanwhile is used as it is.
        if (!std::filesystem::create_directory(*folder, error) && !error) continue;
        if (error) {
            // A chain that cannot be made whole holds nothing: what this call made goes again,
            // deepest first.
            for (auto gone = made.rbegin(); gone != made.rend(); ++gone) std::filesystem::remove(*gone, error);
            return;
        }
        made.push_back(*folder);
        std::filesystem::permissions(*folder, std::filesystem::perms::owner_all, error);
    }
}

} // namespace wipora
