#ifndef _WIN32
#include "backends/posix/InstanceLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace wipora {
namespace {

using posix::InstanceLock;

// A name of this test process's own, so that a real saver running meanwhile is not disturbed.
class InstanceLockTest : public ::testing::Test {
protected:
    const std::string name_ =
        "wipora-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

// Forks a child that takes the lock and reports through a pipe, then waits to be killed.
pid_t ChildHolding(const std::string& name, bool& held)
{
    int report[2];
    if (::pipe(report) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        InstanceLock lock(name);
        const char answer = lock.Held() ? 'y' : 'n';
        (void)!::write(report[1], &answer, 1);
        for (;;) ::pause();
    }
    ::close(report[1]);
    char answer = 'n';
    (void)!::read(report[0], &answer, 1);
    ::close(report[0]);
    held = answer == 'y';
    return child;
}

void Kill(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST_F(InstanceLockTest, OneHolderAtATimeUntilItLetsGo)
{
    {
        InstanceLock first(name_);
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(InstanceLock(name_).Held());
        EXPECT_TRUE(InstanceLock(name_ + "-other").Held());
    }
    EXPECT_TRUE(InstanceLock(name_).Held());
}

TEST_F(InstanceLockTest, AKilledHolderLeavesNothingBehind)
{
    bool childHeld = false;
    const pid_t child = ChildHolding(name_, childHeld);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(childHeld);
    EXPECT_FALSE(InstanceLock(name_).Held());
    Kill(child);
    EXPECT_TRUE(InstanceLock(name_).Held());
}

TEST_F(InstanceLockTest, AProgramStartedByTheHolderDoesNotInheritIt)
{
    pid_t sleeper = -1;
    {
        InstanceLock lock(name_);
        ASSERT_TRUE(lock.Held());
        char program[] = "/bin/sleep", seconds[] = "30";
        char* argv[] = {program, seconds, nullptr};
        ASSERT_EQ(::posix_spawn(&sleeper, program, nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_TRUE(InstanceLock(name_).Held());
    Kill(sleeper);
}

TEST_F(InstanceLockTest, NamesThatLockNothingAreRefused)
{
    EXPECT_FALSE(InstanceLock("").Held());
    EXPECT_FALSE(InstanceLock(std::string(200, 'w')).Held());
    // The longest name that fits still works.
    EXPECT_TRUE(InstanceLock(name_ + std::string(107 - name_.size(), 'w')).Held());
}

TEST(DisplayLockName, IsOnePerUserAndServer)
{
    // One server, named in the ways DISPLAY names it: the daemon passes ":0.0" to its hacks.
    for (const char* display : {":0", ":0.0", ":0.1", "unix:0", "unix:0.0"})
        EXPECT_EQ(posix::DisplayLockName(1000, display), "wipora-1000-:0") << display;
    EXPECT_EQ(posix::DisplayLockName(1000, "box:10.0"), "wipora-1000-box:10");
    // Other servers and other users are other locks.
    EXPECT_NE(posix::DisplayLockName(1000, ":1"), posix::DisplayLockName(1000, ":0"));
    EXPECT_NE(posix::DisplayLockName(1000, ":10"), posix::DisplayLockName(1000, ":1"));
    EXPECT_NE(posix::DisplayLockName(1001, ":0"), posix::DisplayLockName(1000, ":0"));
    EXPECT_NE(posix::DisplayLockName(1000, "box:0"), posix::DisplayLockName(1000, ":0"));
}

} // namespace
} // namespace wipora
#endif
