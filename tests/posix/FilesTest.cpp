#include "framework/Files.h"

#include "FileCases.h"
#include "TempFolder.h"
#include "Unprivileged.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wipora {
namespace {

using testing::TempFolder;

using testing::Defaults;
using testing::PowerThree;

// Bytes that are no UTF-8 are escaped, never shown as replacement characters: here "強い" in
// Shift-JIS, as a Japanese user's file from Windows holds it.
TEST(TextFromFile, EscapesWhatIsNoUtf8AndKeepsUtf8)
{
    EXPECT_EQ(files::TextFromFile("\x8B\xAD\x82\xA2"), "\\x8B\\xAD\\x82\\xA2");
    EXPECT_EQ(files::TextFromFile("強い"), "強い");
}

// A save that cannot write its new file whole (the limit on a file's size stops it here) raises
// the create error and leaves the earlier file as it was, and nothing of its own beside it.
TEST(ReplaceWith, ANewFileThatCannotBeWrittenRaisesAndKeepsTheEarlierOne)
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
        files::ReplaceWith(file, Defaults);
    } catch (const EFCreateError& error) {
        raised = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, keptHandler);
    EXPECT_EQ(raised, "ファイル " + file.string() + " を作成できません");
    EXPECT_EQ(TempFolder::Read(file), PowerThree);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

// Two dialogs of one user (on two displays) saving over and over while a third program reads:
// every read finds one whole file or the other, never none, an empty or a mixed one, and no
// save fails.
TEST(ReplaceWith, SavesAtOnceShowAReaderOnlyWholeFiles)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    const std::vector<std::string_view> contents{"[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n",
                                                 "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n3\r\n[ROGO]\r\n1\r\n"};
    const std::set<std::string> whole(contents.begin(), contents.end());
    files::ReplaceWith(file, contents.front());
    constexpr int SavesEach = 1000;
    std::vector<pid_t> savers;
    for (const std::string_view saved : contents) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            int failed = 0;
            for (int i = 0; i < SavesEach; ++i) {
                try {
                    files::ReplaceWith(file, saved);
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
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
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

class WhatIsNoRegularFile : public ::testing::TestWithParam<KindCase> {};

// Whatever stands at the settings path that is no regular file does not open for reading, at
// once, and is never replaced.
TEST_P(WhatIsNoRegularFile, NeitherOpensNorIsReplaced)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    GetParam().make(folder, file);
    const auto kind = std::filesystem::symlink_status(file).type();
    const auto before = folder.Names();
    // An open that blocks (a pipe waiting for a writer) ends the test here, not at CTest's limit.
    ::alarm(10);
    EXPECT_FALSE(files::CanOpenForReading(file));
    EXPECT_THROW(files::ReplaceWith(file, PowerThree), EFCreateError);
    ::alarm(0);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
    EXPECT_EQ(folder.Names(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WhatIsNoRegularFile, ::testing::Values(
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
    std::function<void(const std::filesystem::path& file)> make;
};

class UnloadableFile : public ::testing::TestWithParam<UnloadableCase> {};

// A file that opens but whose bytes cannot be taken whole raises the open error.
TEST_P(UnloadableFile, OpensButRaisesTheOpenError)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    GetParam().make(file);
    EXPECT_TRUE(files::CanOpenForReading(file));
    try {
        files::LoadForReading(file);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " は開けません");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableFile,
    ::testing::Values(
        // Says it is empty and yet yields bytes, as a file that grows while it is read does.
        UnloadableCase{"Growing", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/proc/self/status", file); }},
        UnloadableCase{"Huge",
                       [](const std::filesystem::path& file) {
                           TempFolder::Write(file, PowerThree);
                           std::filesystem::resize_file(file, files::MaxLoadBytes + 1);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

struct PermissionCase {
    const char* name;
    mode_t mode;   // of a Wipora.ini holding PowerThree
    bool readable; // whether it opens and loads
    bool replaced; // whether ReplaceWith replaces it
};

class FilePermissions : public ::testing::TestWithParam<PermissionCase> {};

// A replacement writes only where the user may write, keeps the file's permissions, and never
// overwrites a file it could not read.
TEST_P(FilePermissions, BindTheReplacement)
{
    const PermissionCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    const std::string failures = testing::AsUnprivilegedUser(folder.Path(), [&] {
        std::string failed;
        if (files::CanOpenForReading(file) != c.readable) failed += c.readable ? "does not open\n" : "opens\n";
        try {
            if (c.readable && files::LoadForReading(file) != PowerThree) failed += "loaded other bytes\n";
        } catch (const std::exception& error) {
            failed += std::string("the load raised ") + error.what() + "\n";
        }
        bool raised = false;
        try {
            files::ReplaceWith(file, Defaults);
        } catch (const EFCreateError&) {
            raised = true;
        }
        if (raised == c.replaced) failed += c.replaced ? "the replacement raised\n" : "the replacement did not raise\n";
        return failed;
    });
    EXPECT_EQ(failures, "");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(TempFolder::Read(file), c.replaced ? Defaults : PowerThree);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "only this test changed the mode back";
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

TEST(FilePermissions, AReplacedFileKeepsItsMode)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    files::ReplaceWith(file, Defaults);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Modes, FilePermissions,
                         ::testing::Values(PermissionCase{"ReadWrite", 0640, true, true}, PermissionCase{"ReadOnly", 0444, true, false},
                                           PermissionCase{"WriteOnly", 0200, false, false},
                                           PermissionCase{"Unreadable", 0000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    bool targetExists;
};

class LinkedFile : public ::testing::TestWithParam<LinkCase> {};

// A linked settings file is read and replaced where it really is; the link stays a link.
TEST_P(LinkedFile, IsReplacedWhereItLeads)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    const auto target = folder / "elsewhere" / "real.ini";
    const auto file = folder / "Wipora.ini";
    if (GetParam().targetExists) TempFolder::Write(target, PowerThree);
    std::filesystem::create_symlink(std::filesystem::path("elsewhere") / "real.ini", file);
    ASSERT_EQ(files::CanOpenForReading(file), GetParam().targetExists);
    if (GetParam().targetExists) {
        EXPECT_EQ(files::LoadForReading(file), PowerThree);
    }
    files::ReplaceWith(file, Defaults);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(TempFolder::Read(target), Defaults);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "elsewhere"), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedFile, ::testing::Values(LinkCase{"ToAFile", true}, LinkCase{"ToNothingYet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlantedCase {
    const char* name;
    testing::Plant plant;
};

class PlantedBeside : public ::testing::TestWithParam<PlantedCase> {};

// A link that another user plants beside the settings file, at a name a save could be expected
// to write, is never written through.
TEST_P(PlantedBeside, IsNeverWrittenThrough) { testing::ExpectAReplacementNeverWritesThrough(GetParam().plant); }

INSTANTIATE_TEST_SUITE_P(Links, PlantedBeside,
                         ::testing::Values(PlantedCase{"SymbolicLinkToAFile",
                                                       [](const std::filesystem::path& planted, const std::filesystem::path& victim) {
                                                           std::filesystem::create_symlink(victim, planted);
                                                       }},
                                           PlantedCase{"SymbolicLinkToNothingYet",
                                                       [](const std::filesystem::path& planted, const std::filesystem::path& victim) {
                                                           std::filesystem::create_symlink(victim.parent_path() / "nowhere", planted);
                                                       }},
                                           PlantedCase{"HardLink", testing::PlantHardLink}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
