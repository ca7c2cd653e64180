/*
 * Checks the instance lock and the choice of its file against the real file system and real
 * processes. A rival for the lock is either a second InstanceLock in this process or a forked
 * child that keeps it until killed. The path tests steer UserLockFile through environment
 * variables, which belong to the whole process, so they are set before the call and cleared or
 * restored afterwards.
 */
#include "backends/posix/InstanceLock.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace wipora {
namespace {

using posix::InstanceLock;
using testing::TempFolder;

// Forks a child that takes the lock (as another user, when given) and reports through a pipe,
// then waits to be killed.
pid_t ChildHolding(const std::filesystem::path& file, bool& held, std::optional<uid_t> user = std::nullopt)
{
    int report[2];
    // Made before the fork so that both processes share it. On failure the caller gets -1 and
    // `held` stays as it was.
    if (::pipe(report) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // The user changes before the lock is constructed, so the lock file is opened with that
        // user's rights.
        if (user && ::setuid(*user) != 0) ::_exit(1);
        InstanceLock lock(file);
        const char answer = lock.Held() ? 'y' : 'n';
        (void)!::write(report[1], &answer, 1);
        // Keeps the lock alive and the child out of the parent's test code; only a signal ends it.
        for (;;) ::pause();
    }
    ::close(report[1]);
    // Stands if the child exits without reporting: the parent has closed its own writing end, so
    // the read meets the end of the pipe instead of blocking.
    char answer = 'n';
    (void)!::read(report[0], &answer, 1);
    ::close(report[0]);
    held = answer == 'y';
    return child;
}

// SIGKILL cannot be caught, so no destructor runs in the child. Waiting for it means its
// descriptors are closed on return, and the lock can be tried at once.
void Kill(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

class InstanceLockTest : public ::testing::Test {
protected:
    // Must be declared before file_, which is initialised from it.
    TempFolder folder_;
    const std::filesystem::path file_ = folder_ / "wipora-:0.lock";
};

TEST_F(InstanceLockTest, OneHolderAtATimeUntilItLetsGo)
{
    {
        InstanceLock first(file_);
        ASSERT_TRUE(first.Held());
        // The temporary lives only to the end of the statement, so a probe never keeps a lock it
        // gets.
        EXPECT_FALSE(InstanceLock(file_).Held());
        EXPECT_TRUE(InstanceLock(folder_ / "wipora-:1.lock").Held());
    }
    EXPECT_TRUE(InstanceLock(file_).Held());
    // The file outlasts its holders; the mask drops the file type and leaves the permission bits.
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNothingBehind)
{
    bool childHeld = false;
    const pid_t child = ChildHolding(file_, childHeld);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(childHeld);
    EXPECT_FALSE(InstanceLock(file_).Held());
    Kill(child);
    EXPECT_TRUE(InstanceLock(file_).Held());
}

TEST_F(InstanceLockTest, AProgramStartedByTheHolderDoesNotInheritIt)
{
    pid_t sleeper = -1;
    {
        InstanceLock lock(file_);
        ASSERT_TRUE(lock.Held());
        char program[] = "/bin/sleep", seconds[] = "30";
        char* argv[] = {program, seconds, nullptr};
        // Without file actions the program inherits each descriptor not marked close-on-exec. It
        // sleeps for 30 seconds, so it still runs when the lock is tried again below.
        ASSERT_EQ(::posix_spawn(&sleeper, program, nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_TRUE(InstanceLock(file_).Held());
    Kill(sleeper);
}

TEST_F(InstanceLockTest, PlacesThatLockNothingAreRefused)
{
    // An unusable path raises nothing; Held() just answers false.
    EXPECT_FALSE(InstanceLock("").Held());
    EXPECT_FALSE(InstanceLock(folder_ / "missing" / "wipora-:0.lock").Held());
    // A link planted in the file's place is not followed.
    TempFolder::Write(folder_ / "target", "kept");
    std::filesystem::create_symlink(folder_ / "target", file_);
    EXPECT_FALSE(InstanceLock(file_).Held());
    // Unchanged bytes show that the refused attempt did not truncate the target either.
    EXPECT_EQ(TempFolder::Read(folder_ / "target"), "kept");
}

// The lock lives where no other user may reach it: another user can neither take it first nor
// stop the user from taking it.
TEST_F(InstanceLockTest, AnotherUserCannotTakeIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::filesystem::path runtime = folder_ / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::filesystem::path file = posix::UserLockFile(posix::DisplayLockName(":0"));
    ::unsetenv("XDG_RUNTIME_DIR");
    // Makes sure the private folder was chosen; with a fallback path the rest would test another
    // place.
    ASSERT_EQ(file.parent_path(), runtime);

    // Starts true, so only a report through ChildHolding can turn it false.
    bool otherHeld = true;
    const pid_t other = ChildHolding(file, otherHeld, nobody->pw_uid);
    ASSERT_GT(other, 0);
    EXPECT_FALSE(otherHeld);
    EXPECT_TRUE(InstanceLock(file).Held());
    Kill(other);
}

// XDG_RUNTIME_DIR, XDG_CACHE_HOME and HOME as each case sets them, restored afterwards.
class UserLockFileTest : public InstanceLockTest {
protected:
    void SetUp() override
    {
        // Only variables that are set get saved, before anything changes them.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) ::unsetenv(name);
        ::setenv("HOME", (folder_ / "home").c_str(), 1);
    }
    void TearDown() override
    {
        // Clearing all three first leaves those that were unset before the test unset again.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::filesystem::path Folder(std::string_view name, std::filesystem::perms perms)
    {
        const auto path = folder_ / name;
        std::filesystem::create_directories(path);
        // Set explicitly because the umask limits the mode a new folder gets.
        std::filesystem::permissions(path, perms);
        return path;
    }
    static std::string Machine()
    {
        // One byte more than gethostname may fill, so the name ends in a zero even when cut short.
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        return name;
    }

    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(UserLockFileTest, IsInThePrivateRuntimeFolder)
{
    const auto runtime = Folder("runtime", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_EQ(posix::UserLockFile("wipora-:0"), runtime / "wipora-:0.lock");
}

TEST_F(UserLockFileTest, ElseInAPrivateFolderOfTheCacheNamedForTheMachine)
{
    using std::filesystem::perms;
    // A runtime folder that others may enter, or that is relative, is none.
    ::setenv("XDG_RUNTIME_DIR", Folder("shared", perms::owner_all | perms::group_read | perms::group_exec).c_str(), 1);
    // Mode 0750 lets the group in, so the folder is passed over; with XDG_CACHE_HOME unset, the
    // path falls back to .cache under HOME.
    EXPECT_EQ(posix::UserLockFile("wipora-:0"), folder_ / "home" / ".cache" / "wipora" / ("wipora-:0-" + Machine() + ".lock"));
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
    const auto file = posix::UserLockFile("wipora-:0");
    EXPECT_EQ(file, folder_ / "cache" / "wipora" / ("wipora-:0-" + Machine() + ".lock"));
    // The test never creates this folder: UserLockFile does, open to its owner alone.
    EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions(), perms::owner_all);
    EXPECT_TRUE(InstanceLock(file).Held());
}

// The screen number and the transport before the slash are dropped, while a remote host stays:
// "tcp/box:10" gives "wipora-box:10".
TEST(DisplayLockName, IsOnePerServer)
{
    // One server, named in the ways DISPLAY names it: the daemon passes ":0.0" to its hacks.
    for (const char* display : {":0", ":0.0", ":0.1", "unix:0", "unix:0.0", "unix/:0", "unix/unix:0.0"})
        EXPECT_EQ(posix::DisplayLockName(display), "wipora-:0") << display;
    EXPECT_EQ(posix::DisplayLockName("box:10.0"), "wipora-box:10");
    EXPECT_EQ(posix::DisplayLockName("tcp/box:10"), "wipora-box:10");
    // Other servers are other locks.
    EXPECT_NE(posix::DisplayLockName(":1"), posix::DisplayLockName(":0"));
    // Display numbers count whole, not by their first digit.
    EXPECT_NE(posix::DisplayLockName(":10"), posix::DisplayLockName(":1"));
    EXPECT_NE(posix::DisplayLockName("box:0"), posix::DisplayLockName(":0"));
    // The name is a file's in the lock folder, whatever DISPLAY holds.
    EXPECT_EQ(posix::DisplayLockName("tcp/../../etc/x:0").find('/'), std::string::npos);
}

} // namespace
} // namespace wipora
