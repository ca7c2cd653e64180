#include "settings/SettingsFile.h"

#include "TempFolder.h"
#include "Unprivileged.h"
#include "framework/Exceptions.h"
#include "framework/Files.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace wipora {
namespace {

using testing::TempFolder;

// The names in a folder: a save leaves nothing of its own there but the settings file.
std::set<std::string> Names(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(ReadOption, NoFileGivesTheDefaults)
{
    TempFolder folder;
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{0, 1, 7, 1}));
}

TEST(ReadOption, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "Wipora.ini");
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), SaverOptions{});
}

struct Readable {
    const char* name;
    std::string content;
    SaverOptions expected;
};

class ReadOptionFile : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadOptionFile, GivesTheValues)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", GetParam().content);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), GetParam().expected);
}

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionFile,
    ::testing::Values(
        Readable{"AsWritten", "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n", {1, 0, 10, 0}},
        Readable{"Empty", "", {0, 1, 7, 1}}, Readable{"LowerCaseKey", "[speed]\n0\n", {0, 0, 7, 1}},
        Readable{"MixedCaseKey", "[PoWeR]\r3\r", {0, 1, 3, 1}}, Readable{"LeadingBlankHidesTheKey", " [SPEED]\r\n0\r\n", {0, 1, 7, 1}},
        Readable{"BlanksAfterTheKeyAreNotSeen", "[SPEED] \t \r\n0\r\n", {0, 0, 7, 1}},
        Readable{"FirstKeyCounts", "[POWER]\r\n2\r\n[POWER]\r\n9\r\n", {0, 1, 2, 1}},
        Readable{"AnyOrderAndOtherLines", "junk\n[ROGO]\n0\n\nmore\n[ACTION]\n1\n", {1, 1, 7, 0}},
        Readable{"PowerAboveRange", "[POWER]\r\n11\r\n", {0, 1, 7, 1}}, Readable{"PowerBelowRange", "[POWER]\r\n-1\r\n", {0, 1, 7, 1}},
        Readable{"PowerTop", "[POWER]\r\n10\r\n", {0, 1, 10, 1}}, Readable{"PowerLeadingBlank", "[POWER]\r\n 3\r\n", {0, 1, 3, 1}},
        Readable{"PowerHex", "[POWER]\r\n$A\r\n", {0, 1, 10, 1}},
        Readable{"RogoOutOfRangeLeavesOthers", "[SPEED]\r\n0\r\n[ROGO]\r\n5\r\n", {0, 0, 7, 1}},
        Readable{"ActionOutOfRange", "[ACTION]\r\n2\r\n", {0, 1, 7, 1}}, Readable{"SpeedOutOfRange", "[SPEED]\r\n-5\r\n", {0, 1, 7, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's settings as text editors save them: each encoding reads as the plain file does.
std::string Utf16(std::u16string_view text, bool bigEndian, bool byteOrderMark)
{
    std::string bytes;
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (byteOrderMark) put(0xFEFF);
    for (const char16_t unit : text) put(unit);
    return bytes;
}

constexpr std::u16string_view SavedByAnEditor = u"[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n3\r\n; ワイポラ 😀\r\n[ROGO]\r\n0\r\n";
const SaverOptions EditorValues{1, 0, 3, 0};

INSTANTIATE_TEST_SUITE_P(Encodings, ReadOptionFile,
                         ::testing::Values(Readable{"Utf8WithByteOrderMark",
                                                    "\xEF\xBB\xBF[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n3\r\n[ROGO]\r\n0\r\n",
                                                    EditorValues},
                                           Readable{"Utf16LittleEndianWithMark", Utf16(SavedByAnEditor, false, true), EditorValues},
                                           Readable{"Utf16BigEndianWithMark", Utf16(SavedByAnEditor, true, true), EditorValues},
                                           Readable{"Utf16LittleEndian", Utf16(SavedByAnEditor, false, false), EditorValues},
                                           Readable{"Utf16BigEndian", Utf16(SavedByAnEditor, true, false), EditorValues}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Malformed {
    const char* name;
    std::string content;
    std::string message;
};

class ReadOptionMalformed : public ::testing::TestWithParam<Malformed> {};

// "%s" in a message stands for the file's path.
TEST_P(ReadOptionMalformed, RaisesTheFrameworkMessage)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, GetParam().content);
    std::string message = GetParam().message;
    if (const std::size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, file.string());
    try {
        ReadOption(file);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionMalformed,
    ::testing::Values(
        Malformed{"TrailingBlank", "[POWER]\r\n3 \r\n", "'3 ' は整数ではありません"},
        Malformed{"KeyFollowedByKey", "[ACTION]\r\n[SPEED]\r\n1\r\n", "'[SPEED]' は整数ではありません"},
        Malformed{"EmptyValue", "[ROGO]\r\n\r\n", "'' は整数ではありません"},
        Malformed{"KeyOnTheLastLine", "[ACTION]\r\n0\r\n[ROGO]\r\n", "リストのインデックスが範囲を超えています (3)"},
        Malformed{"KeyOnTheLastLineWithoutLineEnd", "[ROGO]", "リストのインデックスが範囲を超えています (1)"},
        // A NUL would hide the rest of the file: the values after it would be lost.
        Malformed{"NulInTheMiddle", "[SPEED]\r\n0\r\n\0[POWER]\r\n3\r\n"s,
                  "ファイル %s の 3 行目に NUL 文字があります (a NUL byte on line 3)"},
        Malformed{"NulWithinALine", "[SPEED]\r\n0\0\r\n"s, "ファイル %s の 2 行目に NUL 文字があります (a NUL byte on line 2)"},
        Malformed{"LeadingNuls", "\0\0[POWER]\r\n3\r\n"s, "ファイル %s の 1 行目に NUL 文字があります (a NUL byte on line 1)"},
        Malformed{"Utf16OfOddLength", "\xFF\xFE[\0P"s, "ファイル %s は UTF-16 として読めません (not valid UTF-16)"},
        Malformed{"Utf16LoneSurrogate", Utf16(u"[POWER]\r\n3\r\n", false, true) + "\x00\xD8"s,
                  "ファイル %s は UTF-16 として読めません (not valid UTF-16)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Japanese user's file in the system code page: the line is shown as they wrote it on Windows,
// escaped where the system's text is UTF-8, never as replacement characters.
TEST(ReadOption, ALineInTheSystemCodePageIsShownAsWritten)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", "[POWER]\r\n\x8B\xAD\x82\xA2\r\n"); // "強い" in Shift-JIS
#ifdef _WIN32
    ASSERT_EQ(GetACP(), 932u) << "the tests run on a Japanese system";
    const std::string shown = "強い";
#else
    const std::string shown = "\\x8B\\xAD\\x82\\xA2";
#endif
    try {
        ReadOption(folder / "Wipora.ini");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + shown + "' は整数ではありません");
    }
}

TEST(ReadOption, ALargeFileStillFindsItsKeys)
{
    TempFolder folder;
    std::string content;
    for (int i = 0; i < 200000; ++i) content += "some line of the file that is not a key\r\n";
    content += "[POWER]\r\n4\r\n";
    TempFolder::Write(folder / "Wipora.ini", content);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini").Power, 4);
}

TEST(SaveOption, WritesExactlyTheEightLines)
{
    TempFolder folder;
    SaveOption(folder / "Wipora.ini", {1, 0, 10, 0});
    const std::string written = TempFolder::Read(folder / "Wipora.ini");
    EXPECT_EQ(written, "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
    EXPECT_EQ(written.size(), 49u);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{1, 0, 10, 0}));
}

TEST(SaveOption, ReplacesAnEarlierFileAndLeavesNothingBeside)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", std::string(1000, 'x'));
    SaveOption(folder / "Wipora.ini", {});
    EXPECT_EQ(TempFolder::Read(folder / "Wipora.ini"), "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n7\r\n[ROGO]\r\n1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SaveOption, AFolderInPlaceOfTheFileRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    std::filesystem::create_directory(file);
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}

struct PlantedCase {
    const char* name;
    // Plants something at the name the save once used for its new file.
    std::function<void(const std::filesystem::path& planted, const std::filesystem::path& victim)> plant;
};

class SaveOptionPlanted : public ::testing::TestWithParam<PlantedCase> {};

// A link that another user plants beside the settings file, at a name the save could be
// expected to write, is never written through: the file it leads to keeps every byte, nothing
// is made where it points, and the settings file becomes a file of its own with the settings.
TEST_P(SaveOptionPlanted, IsNeverFollowed)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    const auto victim = folder / "victim";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    TempFolder::Write(victim, "precious");
    GetParam().plant(folder / "Wipora.ini.new", victim);
    if (::testing::Test::HasFatalFailure()) return;
    SaveOption(file, {1, 0, 10, 0});
    EXPECT_EQ(TempFolder::Read(victim), "precious");
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(TempFolder::Read(file), "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"Wipora.ini", "Wipora.ini.new", "victim"}));
}

const PlantedCase PlantedCases[] = {
#ifndef _WIN32
    {"SymbolicLinkToAFile",
     [](const std::filesystem::path& planted, const std::filesystem::path& victim) { std::filesystem::create_symlink(victim, planted); }},
    {"SymbolicLinkToNothingYet",
     [](const std::filesystem::path& planted, const std::filesystem::path& victim) {
         std::filesystem::create_symlink(victim.parent_path() / "nowhere", planted);
     }},
#endif
    {"HardLink",
     [](const std::filesystem::path& planted, const std::filesystem::path& victim) {
         std::error_code error;
         std::filesystem::create_hard_link(victim, planted, error);
         ASSERT_FALSE(error) << error.message();
     }},
};

INSTANTIATE_TEST_SUITE_P(Links, SaveOptionPlanted, ::testing::ValuesIn(PlantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveOption, AMissingFolderRaises)
{
    TempFolder folder;
    EXPECT_THROW(SaveOption(folder / "missing" / "Wipora.ini", {}), EFCreateError);
}

#ifdef _WIN32
TEST(ReadOption, AFileHeldOpenForWritingRaisesTheOpenError)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    try {
        ReadOption(file);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " は開けません");
    }
    CloseHandle(writer);
    EXPECT_EQ(ReadOption(file).Power, 3);
}
#endif

#ifndef _WIN32
constexpr std::string_view PowerThree = "[POWER]\r\n3\r\n";
constexpr std::string_view Defaults = "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n7\r\n[ROGO]\r\n1\r\n";

// A save that cannot write its new file whole (the limit on a file's size stops it here) raises
// the create error and leaves the earlier file as it was, and nothing of its own beside it.
TEST(SaveOption, ANewFileThatCannotBeWrittenRaisesAndKeepsTheEarlierOne)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    rlimit tenBytes = kept;
    tenBytes.rlim_cur = 10;
    const auto keptHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tenBytes), 0);
    std::string raised = "no error";
    try {
        SaveOption(file, {});
    } catch (const EFCreateError& error) {
        raised = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, keptHandler);
    EXPECT_EQ(raised, "ファイル " + file.string() + " を作成できません");
    EXPECT_EQ(TempFolder::Read(file), PowerThree);
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}

// Two dialogs of one user (on two displays) saving over and over while a third program reads:
// every read finds one whole file or the other, never none, an empty or a mixed one, and no
// save fails.
TEST(SaveOption, SavesAtOnceShowAReaderOnlyWholeFiles)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    const std::vector<SaverOptions> options{{1, 0, 10, 0}, {0, 1, 3, 1}};
    std::set<std::string> whole;
    for (const SaverOptions& saved : options) {
        SaveOption(file, saved);
        whole.insert(TempFolder::Read(file));
    }
    constexpr int SavesEach = 1000;
    std::vector<pid_t> savers;
    for (const SaverOptions& saved : options) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            int failed = 0;
            for (int i = 0; i < SavesEach; ++i) {
                try {
                    SaveOption(file, saved);
                } catch (const Exception&) {
                    ++failed;
                }
            }
            ::_exit(std::min(failed, 255));
        }
        savers.push_back(saver);
    }
    int reads = 0, broken = 0;
    std::vector<int> failedSaves;
    while (failedSaves.size() < savers.size()) {
        if (!whole.contains(TempFolder::Read(file))) ++broken;
        ++reads;
        for (pid_t& saver : savers) {
            int status = 0;
            if (saver > 0 && ::waitpid(saver, &status, WNOHANG) == saver) {
                failedSaves.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                saver = 0;
            }
        }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(failedSaves, (std::vector<int>{0, 0})) << "saves that failed, of " << SavesEach << " each";
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}

struct KindCase {
    const char* name;
    // Makes what stands at the settings path.
    std::function<void(const TempFolder& folder, const std::filesystem::path& file)> make;
};

void MakeSocket(const std::filesystem::path& file)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class SettingsPathHolds : public ::testing::TestWithParam<KindCase> {};

// Whatever stands at the settings path that is no regular file reads as no file, at once, and
// is never replaced by a save.
TEST_P(SettingsPathHolds, NothingReadableAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    GetParam().make(folder, file);
    const auto kind = std::filesystem::symlink_status(file).type();
    const auto before = Names(folder.Path());
    // A read that blocks (a pipe waiting for a writer) ends the test here, not at CTest's limit.
    ::alarm(10);
    EXPECT_EQ(ReadOption(file), SaverOptions{});
    EXPECT_THROW(SaveOption(file, {0, 0, 3, 0}), EFCreateError);
    ::alarm(0);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
    EXPECT_EQ(Names(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsPathHolds, ::testing::Values(
    KindCase{"Pipe", [](const TempFolder&, const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    KindCase{"Socket", [](const TempFolder&, const std::filesystem::path& file) { MakeSocket(file); }},
    KindCase{"Folder", [](const TempFolder&, const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
    KindCase{"LinkToDevice", [](const TempFolder&, const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    KindCase{"LinkToPipe", [](const TempFolder& folder, const std::filesystem::path& file) {
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
        std::filesystem::create_symlink(folder / "pipe", file);
    }},
    KindCase{"LinkToFolder", [](const TempFolder& folder, const std::filesystem::path& file) {
        std::filesystem::create_directory(folder / "dir");
        std::filesystem::create_symlink(folder / "dir", file);
    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnloadableCase {
    const char* name;
    std::function<void(const TempFolder& folder, const std::filesystem::path& file)> make;
};

class SettingsFileUnloadable : public ::testing::TestWithParam<UnloadableCase> {};

// A file that opens but whose bytes cannot be taken whole raises the open error.
TEST_P(SettingsFileUnloadable, RaisesTheOpenError)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    GetParam().make(folder, file);
    try {
        ReadOption(file);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " は開けません");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileUnloadable,
                         ::testing::Values(
                             // Says it is empty and yet yields bytes, as a file that grows while it is read does.
                             UnloadableCase{"Growing",
                                            [](const TempFolder&, const std::filesystem::path& file) {
                                                std::filesystem::create_symlink("/proc/self/status", file);
                                            }},
                             UnloadableCase{"Huge",
                                            [](const TempFolder&, const std::filesystem::path& file) {
                                                TempFolder::Write(file, PowerThree);
                                                std::filesystem::resize_file(file, files::MaxLoadBytes + 1);
                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PermissionCase {
    const char* name;
    mode_t mode;       // of a Wipora.ini holding PowerThree
    SaverOptions read; // what ReadOption gives
    bool replaced;     // whether SaveOption replaces it
};

class SettingsFilePermissions : public ::testing::TestWithParam<PermissionCase> {};

// The save writes only where the user may write, keeps the file's permissions, and never
// overwrites a file it could not read.
TEST_P(SettingsFilePermissions, BindTheSave)
{
    const PermissionCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const std::string failures = testing::AsUnprivilegedUser(folder.Path(), [&] {
        std::string failed;
        try {
            if (!(ReadOption(file) == c.read)) failed += "read other values\n";
        } catch (const std::exception& error) {
            failed += std::string("read raised ") + error.what() + "\n";
        }
        bool raised = false;
        try {
            SaveOption(file, {});
        } catch (const EFCreateError&) {
            raised = true;
        }
        if (raised == c.replaced) failed += c.replaced ? "the save raised\n" : "the save did not raise\n";
        return failed;
    });
    EXPECT_EQ(failures, "");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(TempFolder::Read(file), c.replaced ? Defaults : PowerThree);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "only this test changed the mode back";
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}

TEST(SettingsFilePermissions, AReplacedFileKeepsItsMode)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    SaveOption(file, {});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Modes, SettingsFilePermissions,
                         ::testing::Values(PermissionCase{"ReadWrite", 0640, {0, 1, 3, 1}, true},
                                           PermissionCase{"ReadOnly", 0444, {0, 1, 3, 1}, false},
                                           PermissionCase{"WriteOnly", 0200, {}, false}, PermissionCase{"Unreadable", 0000, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    bool targetExists;
};

class SettingsFileLink : public ::testing::TestWithParam<LinkCase> {};

// A linked settings file is read and written where it really is; the link stays a link.
TEST_P(SettingsFileLink, IsWrittenWhereItLeads)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    const auto target = folder / "elsewhere" / "real.ini";
    const auto file = folder / "Wipora.ini";
    if (GetParam().targetExists) TempFolder::Write(target, PowerThree);
    std::filesystem::create_symlink(std::filesystem::path("elsewhere") / "real.ini", file);
    EXPECT_EQ(ReadOption(file).Power, GetParam().targetExists ? 3 : 7);
    SaveOption(file, {1, 0, 10, 0});
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadOption(target), (SaverOptions{1, 0, 10, 0}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "elsewhere"), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, SettingsFileLink, ::testing::Values(LinkCase{"ToAFile", true}, LinkCase{"ToNothingYet", false}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
TEST(SaveOption, AReadOnlyFileRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(TempFolder::Read(file), "[POWER]\r\n3\r\n");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}

TEST(SaveOption, AFileHeldOpenByAnotherProgramRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
    CloseHandle(holder);
    EXPECT_EQ(TempFolder::Read(file), "[POWER]\r\n3\r\n");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"Wipora.ini"});
}
#endif

} // namespace
} // namespace wipora
