// The native program's switches that show no saver: the settings dialog, the password answer,
// a run without a display, and the usage.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "Harness.h"

#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>

namespace wipora::x11test {
namespace {

struct SwitchCase {
    std::vector<std::string> args;
    bool withDisplay;
    std::string printed;
};

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, PrintsOneLineAndEndsWithZero)
{
    WiporaProcess program;
    std::vector<std::pair<std::string, std::string>> environment;
    if (!GetParam().withDisplay) environment.emplace_back("DISPLAY", "");
    program.Start(GetParam().args, environment);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Switches, Switch,
                         ::testing::Values(SwitchCase{{"/c"}, false, Printed("ディスプレイが指定されていません (DISPLAY is not set).")},
                                           SwitchCase{{"/a"}, false, Printed(expected::NoPasswordMessage)},
                                           SwitchCase{{"/s"}, false, Printed("ディスプレイが指定されていません (DISPLAY is not set).")},
                                           // A host's run prints in English what a box would say.
                                           SwitchCase{{"--root"}, false, Printed("DISPLAY is not set.")}));

struct WindowCase {
    std::vector<std::string> args;
    std::string_view title;
};

class SwitchWithWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    TestDisplay display_;
};

// With a display the dialog and the password answer are windows of GTK's: each stays until it
// is closed, and the program then ends with 0, having printed nothing.
TEST_P(SwitchWithWindow, ShowsItsWindowUntilItIsClosed)
{
    WiporaProcess program;
    program.Start(GetParam().args);
    const auto window = display_.WaitForTitled(GetParam().title);
    ASSERT_TRUE(window) << "no window titled " << GetParam().title;
    EXPECT_TRUE(program.Running());
    display_.AskToClose(*window);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchWithWindow,
                         ::testing::Values(WindowCase{{"/c"}, expected::DialogCaption}, WindowCase{{}, expected::DialogCaption},
                                           WindowCase{{"/c:1234"}, expected::DialogCaption}, WindowCase{{"/a"}, expected::ProgramTitle}));

// A box's text with bytes that are not UTF-8 (a hack option's value quoted in its error) shows
// them escaped, without a warning of GTK's or Pango's on stderr.
TEST(SwitchFault, WithBytesThatAreNotUtf8IsShownWithoutAWarning)
{
    TestDisplay display;
    WiporaProcess program;
    program.Start({"--power", "\x83\x8F\xFF"});
    EXPECT_TRUE(display.DismissMessageBox());
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), "");
}

// The display's other names are the same display: a second run there finds the first's lock.
TEST(InstanceLock, IsOnePerDisplayHoweverDisplayNamesIt)
{
    TestDisplay display;
    const std::string variable = std::getenv("DISPLAY");
    const std::string number = variable.substr(variable.rfind(':') + 1);
    WiporaProcess first;
    first.Start({"/s"}, {{"DISPLAY", ":" + number}});
    ASSERT_TRUE(display.WaitForSaverWindow()) << first.Errors();
    for (const std::string& name : {":" + number + ".0", "unix:" + number, "unix/:" + number + ".0"}) {
        WiporaProcess second;
        second.Start({"/s"}, {{"DISPLAY", name}});
        EXPECT_EQ(second.WaitForExit(), 1) << name;
    }
    EXPECT_TRUE(first.Running());
}

// Another user of the machine can no longer stop ours by taking a lock name first: the lock
// lives where only its user may reach it.
TEST(InstanceLock, AnotherUserCannotTakeItFirst)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TestDisplay display;
    const std::string name = std::getenv("DISPLAY");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(1);
        // The name the lock once had, an abstract socket every user could bind first.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string taken = "wipora-0-" + name;
        std::memcpy(address.sun_path + 1, taken.data(), taken.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + taken.size()));
        (void)!::write(ready[1], "y", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    WiporaProcess program;
    program.Start({"/c"});
    EXPECT_TRUE(display.WaitForTitled(expected::DialogCaption)) << "the dialog does not open";
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}

struct UsageCase {
    std::vector<std::string> args;
    bool withDisplay;
    bool anotherRunning;
};

class Usage : public ::testing::TestWithParam<UsageCase> {
protected:
    TestDisplay display_;
};

// Asked for its usage, the program prints it on stdout and ends with 0, even beside a running
// instance: it makes no window, and neither reads nor writes the settings file (one that the
// dialog would rewrite at once, and whose value that is not a number any reader would report).
TEST_P(Usage, PrintsItAndTouchesNothingElse)
{
    WiporaProcess other;
    if (GetParam().anotherRunning) {
        other.Start({"/s"});
        ASSERT_TRUE(display_.WaitForSaverWindow()) << "the other instance shows no saver";
    }
    XSelectInput(display_.Get(), display_.Root(), SubstructureNotifyMask);
    XSync(display_.Get(), True);

    constexpr std::string_view settings = "[power]\n3\n[SPEED]\nfast\n";
    WiporaProcess program(settings);
    std::vector<std::pair<std::string, std::string>> environment;
    if (!GetParam().withDisplay) environment.emplace_back("DISPLAY", "");
    program.Start(GetParam().args, environment);
    EXPECT_EQ(program.WaitForExit(), 0);

    const std::string usage = program.Output();
    EXPECT_TRUE(usage.starts_with("Usage: wipora ")) << usage;
    const std::filesystem::path settingsFile = program.ConfigHome() / "wipora" / "Wipora.ini";
    EXPECT_NE(usage.find("\n  " + settingsFile.string() + "\n"), std::string::npos) << usage;
    std::set<std::string> words;
    std::istringstream wordsOfUsage(std::regex_replace(usage, std::regex("[,|()\\[\\]]"), " "));
    for (std::string word; wordsOfUsage >> word;) words.insert(word);
    for (std::string name : {"/s",          "-s",
                             "/S",          "-S",
                             "/c",          "-c",
                             "/p",          "-p",
                             "/a",          "--help",
                             "-h",          "-root",
                             "--root",      "-window-id",
                             "--window-id", "-power",
                             "--power",     "-slow",
                             "--slow",      "-fast",
                             "--fast",      "-standard",
                             "--standard",  "-random",
                             "--random",    "XDG_CONFIG_HOME"})
        EXPECT_TRUE(words.contains(name)) << name << " is not in\n" << usage;
    EXPECT_EQ(program.Errors(), "");
    EXPECT_EQ(FileText(settingsFile), settings);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsFile.parent_path()), {}), 1) << "a file beside the settings";

    XSync(display_.Get(), False);
    XEvent created;
    EXPECT_FALSE(XCheckTypedWindowEvent(display_.Get(), display_.Root(), CreateNotify, &created)) << "it made a window";
}

INSTANTIATE_TEST_SUITE_P(Switches, Usage,
                         ::testing::Values(UsageCase{{"--help"}, true, false}, UsageCase{{"-h"}, true, false},
                                           UsageCase{{"--help"}, false, false}, UsageCase{{"--slow", "-h", "/s"}, true, false},
                                           UsageCase{{"--help"}, true, true}));

} // namespace
} // namespace wipora::x11test
