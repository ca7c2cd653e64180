/*
 * Runs Launch against a FakePlatform that records windows, messages, errors and message loops, and
 * checks what each command line leads to. A test first arranges the platform (lock, hosts, running
 * saver), then calls Launch and reads the record, mostly through WhatWasShown. In these cases the
 * result is 1 when the lock is taken and 0 otherwise, even after a conversion error.
 */
#include "launch/Launch.h"

#include "FakePlatform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

using testing::FakePlatform;

enum class Shown {
    Dialog,
    Saver,
    Preview,
    PasswordMessage,
    Nothing
};

struct SwitchCase {
    std::vector<std::string> args;
    Shown shown;
};

// The checks run in order of precedence: a message hides any window, and an option window hides
// saver windows. Preview and saver differ only in whether the first saver window is a child.
Shown WhatWasShown(const FakePlatform& platform)
{
    if (!platform.messages.empty()) return Shown::PasswordMessage;
    if (platform.optionWindowsMade) return Shown::Dialog;
    if (platform.saverWindowsMade.empty()) return Shown::Nothing;
    return platform.saverWindowsMade.front().child ? Shown::Preview : Shown::Saver;
}

class LaunchSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LaunchSwitch, PicksTheFace)
{
    testing::TempFolder folder;
    FakePlatform platform;
    platform.settingsPath = folder / "Wipora.ini";
    // The "/p 5" cases need this host; with no such window a preview ends silently and runs no
    // loop.
    platform.hosts[5] = {10, 20, 152, 112};
    EXPECT_EQ(Launch(platform, GetParam().args), 0);
    EXPECT_EQ(WhatWasShown(platform), GetParam().shown);
    // The password message is shown without entering the loop; the dialog, the saver and the
    // preview each run it once.
    EXPECT_EQ(platform.loopsRun, GetParam().shown == Shown::PasswordMessage ? 0 : 1);
}

// Case matters for some switches only: /S and /C work like their small letters, but /P and /A open
// the dialog, as do -a, unknown switches and a leading space.
INSTANTIATE_TEST_SUITE_P(Switches, LaunchSwitch,
                         ::testing::Values(SwitchCase{{}, Shown::Dialog}, SwitchCase{{""}, Shown::Dialog},
                                           SwitchCase{{"/c"}, Shown::Dialog}, SwitchCase{{"-c"}, Shown::Dialog},
                                           SwitchCase{{"/C"}, Shown::Dialog}, SwitchCase{{"/c:1234"}, Shown::Dialog},
                                           SwitchCase{{"/s"}, Shown::Saver}, SwitchCase{{"-s"}, Shown::Saver},
                                           SwitchCase{{"/S"}, Shown::Saver}, SwitchCase{{"-S"}, Shown::Saver},
                                           SwitchCase{{"/s", "extra"}, Shown::Saver}, SwitchCase{{" /s"}, Shown::Dialog},
                                           SwitchCase{{"/p", "5"}, Shown::Preview}, SwitchCase{{"-p", "5"}, Shown::Preview},
                                           SwitchCase{{"/P", "5"}, Shown::Dialog}, SwitchCase{{"/a"}, Shown::PasswordMessage},
                                           SwitchCase{{"/a", "123"}, Shown::PasswordMessage}, SwitchCase{{"/A"}, Shown::Dialog},
                                           SwitchCase{{"-a"}, Shown::Dialog}, SwitchCase{{"/x"}, Shown::Dialog},
                                           SwitchCase{{std::string(5000, 'q')}, Shown::Dialog}));

TEST(Launch, ASecondInstanceExitsWithOneAndShowsNothing)
{
    for (const char* argument : {"/s", "/c", "/a", "/p"}) {
        FakePlatform platform;
        platform.lockFree = false;
        // The lock decides before the switch does: /p with 5 would otherwise return 0 here, since
        // this platform has no host 5.
        const std::vector<std::string> args{argument, "5"};
        EXPECT_EQ(Launch(platform, args), 1) << argument;
        EXPECT_EQ(WhatWasShown(platform), Shown::Nothing) << argument;
        EXPECT_TRUE(platform.errors.empty()) << argument;
    }
}

TEST(Launch, ThePasswordAnswerIsTheOneMessage)
{
    FakePlatform platform;
    const std::vector<std::string> args{"/a"};
    EXPECT_EQ(Launch(platform, args), 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。"});
}

TEST(Launch, APreviewHandleThatIsNoNumberShowsTheConversionError)
{
    // With no second argument the text converted is empty, so the message quotes nothing between
    // its marks. The shown text is the conversion error with a full stop added.
    for (std::vector<std::string> args : {std::vector<std::string>{"/p", "abc"}, std::vector<std::string>{"/p"}}) {
        FakePlatform platform;
        EXPECT_EQ(Launch(platform, args), 0);
        const std::string text = args.size() > 1 ? args[1] : "";
        EXPECT_EQ(platform.errors, std::vector<std::string>{"'" + text + "' は整数ではありません."});
        EXPECT_EQ(WhatWasShown(platform), Shown::Nothing);
    }
}

TEST(Launch, APreviewHostThatIsGoneEndsSilently)
{
    // All three convert to numbers, $7 being hexadecimal 7, but the platform knows no hosts, so
    // this is not an error.
    for (const char* handle : {"0", "77", "$7"}) {
        FakePlatform platform;
        const std::vector<std::string> args{"/p", handle};
        EXPECT_EQ(Launch(platform, args), 0);
        EXPECT_EQ(WhatWasShown(platform), Shown::Nothing) << handle;
        EXPECT_TRUE(platform.errors.empty()) << handle;
        EXPECT_EQ(platform.loopsRun, 0) << handle;
    }
}

TEST(Launch, APreviewWhileASaverRunsLeavesTheHostAlone)
{
    FakePlatform platform;
    platform.saverRunning = true;
    // The host exists, so only the running saver can be what keeps the preview away.
    platform.hosts[5] = {0, 0, 152, 112};
    const std::vector<std::string> args{"/p", "5"};
    EXPECT_EQ(Launch(platform, args), 0);
    EXPECT_TRUE(platform.shownHosts.empty());
    EXPECT_EQ(WhatWasShown(platform), Shown::Nothing);
}

TEST(Launch, APreviewFillsItsHost)
{
    FakePlatform platform;
    platform.hosts[5] = {300, 200, 152, 112};
    const std::vector<std::string> args{"/p", "5"};
    ASSERT_EQ(Launch(platform, args), 0);
    EXPECT_EQ(platform.shownHosts, std::vector<WindowId>{5});
    ASSERT_EQ(platform.saverWindowsMade.size(), 1u);
    EXPECT_EQ(platform.saverWindowsMade[0].parent, 5);
}

} // namespace
} // namespace wipora
