/*
 * Checks where the settings file is placed and how the folder for it is made. Three functions
 * derive the path purely from their arguments: beside the program, by the Windows rule that may
 * choose the application data folder, and by the XDG rule with the home folder as second choice.
 * The Windows-style cases run on other systems too, while the XDG and permission tests are built
 * only outside Windows. The folder tests work on real folders: CreateSettingsFolder takes the path
 * of the file, makes the folders above it and raises nothing in the failures tried here, which
 * leaves it to SaveOption to report them.
 */
#include "settings/SettingsPath.h"

#include "TempFolder.h"
#include "framework/Exceptions.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

namespace wipora {
namespace {

struct PathCase {
    const char* program;
    const char* settings;
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, IsBesideTheProgram)
{
    const std::u8string path = SettingsPathBeside(GetParam().program).u8string();
    // Compared as UTF-8 bytes, so folder names beyond ASCII do not depend on the system's code
    // page.
    EXPECT_EQ(std::string(path.begin(), path.end()), GetParam().settings);
}

// Only the text up to the last backslash is kept, and the file name is fixed: w.scr still gives
// Wipora.ini. A forward slash does not separate, so C:/dir/Wipora.scr gives a bare Wipora.ini, as
// an empty program path does. In Shift-JIS the second byte of 表 and of ソ is the backslash's, 0x5C,
// so a cut made on such bytes would split these names.
INSTANTIATE_TEST_SUITE_P(Programs, SettingsPath,
                         ::testing::Values(PathCase{"C:\\Windows\\System32\\Wipora.scr", "C:\\Windows\\System32\\Wipora.ini"},
                                           PathCase{"C:\\Wipora.scr", "C:\\Wipora.ini"},
                                           PathCase{"C:\\表示\\ソフト\\Wipora.scr", "C:\\表示\\ソフト\\Wipora.ini"},
                                           PathCase{"\\\\server\\share\\w.scr", "\\\\server\\share\\Wipora.ini"},
                                           PathCase{"Wipora.scr", "Wipora.ini"}, PathCase{"C:/dir/Wipora.scr", "Wipora.ini"},
                                           PathCase{"", "Wipora.ini"}));

struct WindowsPathCase {
    const char* program;
    // Decides first: when true, the application data folder is not used even if there is one.
    bool stayBeside;
    const char* appData;
    const char* settings;
};

class WindowsPath : public ::testing::TestWithParam<WindowsPathCase> {};

TEST_P(WindowsPath, IsBesideTheProgramWhereItMayWriteElseInTheApplicationData)
{
    const auto& c = GetParam();
    const std::u8string path = WindowsSettingsPath(c.program, c.stayBeside, c.appData).u8string();
    EXPECT_EQ(std::string(path.begin(), path.end()), c.settings);
}

INSTANTIATE_TEST_SUITE_P(Places, WindowsPath,
                         ::testing::Values(
                             // A portable copy, with or without an application data folder.
                             WindowsPathCase{"D:\\Tools\\Wipora.scr", true, "C:\\Users\\u\\AppData\\Roaming", "D:\\Tools\\Wipora.ini"},
                             WindowsPathCase{"D:\\Tools\\Wipora.scr", true, "", "D:\\Tools\\Wipora.ini"},
                             // The system folder, which a standard user may not write.
                             WindowsPathCase{"C:\\Windows\\System32\\Wipora.scr", false, "C:\\Users\\u\\AppData\\Roaming",
                                             "C:\\Users\\u\\AppData\\Roaming\\Wipora\\Wipora.ini"},
                             WindowsPathCase{"C:\\Windows\\System32\\Wipora.scr", false, "C:\\Users\\u\\AppData\\Roaming\\",
                                             "C:\\Users\\u\\AppData\\Roaming\\Wipora\\Wipora.ini"},
                             WindowsPathCase{"C:\\Windows\\System32\\Wipora.scr", false, "\\\\server\\profiles\\u",
                                             "\\\\server\\profiles\\u\\Wipora\\Wipora.ini"},
                             WindowsPathCase{"C:\\Windows\\System32\\Wipora.scr", false, "C:\\ユーザー\\表示",
                                             "C:\\ユーザー\\表示\\Wipora\\Wipora.ini"},
                             // No application data folder: beside the program all the same.
                             WindowsPathCase{"C:\\Windows\\System32\\Wipora.scr", false, "", "C:\\Windows\\System32\\Wipora.ini"}));

// A folder chain longer than any path the system takes (an XDG_CONFIG_HOME of 40,000 characters,
// say) is made one folder after another until one is refused: what was made is taken back, and
// the save reports the file it cannot create.
TEST(SettingsFolder, AChainThatCannotBeMadeWholeLeavesNothingBehind)
{
    testing::TempFolder folder;
    std::filesystem::path deep = folder.Path();
    // 400 names of 100 characters, each with a separator, add 40,400 characters. Each name alone
    // is short enough for common file systems, so it is the length of the whole path that gets
    // refused.
    for (int i = 0; i < 400; ++i) deep /= std::string(100, 'd');
    const auto file = deep / "wipora" / "Wipora.ini";
    CreateSettingsFolder(file);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    // The first call raised nothing, so this is where the failure becomes visible to a caller.
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
}

#ifndef _WIN32

struct ConfigPathCase {
    // Stands for the variable's value, with an empty string for one that is not set.
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

class ConfigPath : public ::testing::TestWithParam<ConfigPathCase> {};

TEST_P(ConfigPath, FollowsTheBaseDirectoryRules)
{
    // Paths compare element by element, so /xdg and /xdg/ have to give the same folders but a
    // doubled slash would not count as a difference.
    EXPECT_EQ(ConfigSettingsPath(GetParam().xdgConfigHome, GetParam().home), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Variables, ConfigPath,
                         ::testing::Values(ConfigPathCase{"/xdg", "/home/u", "/xdg/wipora/Wipora.ini"},
                                           ConfigPathCase{"/xdg/", "/home/u", "/xdg/wipora/Wipora.ini"},
                                           ConfigPathCase{"", "/home/u", "/home/u/.config/wipora/Wipora.ini"},
                                           // A relative XDG_CONFIG_HOME is invalid and ignored, never taken relative to the current folder.
                                           ConfigPathCase{"relative/config", "/home/u", "/home/u/.config/wipora/Wipora.ini"},
                                           ConfigPathCase{"~/.config", "/home/u", "/home/u/.config/wipora/Wipora.ini"},
                                           ConfigPathCase{"/xdg", "", "/xdg/wipora/Wipora.ini"}, ConfigPathCase{"", "", "Wipora.ini"},
                                           ConfigPathCase{"", "relative-home", "Wipora.ini"},
                                           ConfigPathCase{"/ユーザー/設定", "", "/ユーザー/設定/wipora/Wipora.ini"}));

TEST(SettingsFolder, MissingFoldersAreMadeForTheOwnerOnly)
{
    testing::TempFolder folder;
    // Needs an absolute temporary path: a relative one would be ignored and, with home empty, give
    // a bare Wipora.ini with no folder to make.
    const auto file = ConfigSettingsPath((folder / "config").string(), "");
    CreateSettingsFolder(file);
    // Both levels were missing, so both must be private, not just the innermost.
    for (const auto& made : {folder / "config", folder / "config" / "wipora"}) {
        struct stat st {};
        // Stops the test on failure, as st would hold only zeros and the checks below would
        // mislead.
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        // The mask drops the file type bits; 0700 leaves group and others no access.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

TEST(SettingsFolder, AnExistingFolderKeepsItsPermissions)
{
    testing::TempFolder folder;
    std::filesystem::create_directories(folder / "wipora");
    // Set explicitly, so the starting point does not depend on the process's umask. A call that
    // forced 0700 on folders already there would show as a difference.
    std::filesystem::permissions(folder / "wipora", std::filesystem::perms(0755));
    CreateSettingsFolder(folder / "wipora" / "Wipora.ini");
    EXPECT_EQ(std::filesystem::status(folder / "wipora").permissions(), std::filesystem::perms(0755));
}

TEST(SettingsFolder, AFolderThatCannotBeMadeIsLeftAlone)
{
    testing::TempFolder folder;
    // A file where a folder should be: nothing can be made below it, and nothing is thrown.
    testing::TempFolder::Write(folder / "config", "not a folder");
    EXPECT_NO_THROW(CreateSettingsFolder(folder / "config" / "wipora" / "Wipora.ini"));
    // The clean-up after a failed attempt may remove only folders made in that attempt, so the
    // user's file has to survive.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "config"));
}

#endif

} // namespace
} // namespace wipora
