/*
 * Checks how a command line and the daemon's window variable become a host to draw in, overrides
 * for the settings, and the arguments left for the program's own switches. Rows that parse are
 * compared part by part, rows that must fail by their whole message. The last test lays overrides
 * over saved options. All of it works on plain values: the variable is passed as an argument, so
 * no test touches the environment or starts the program.
 */
#include "platform/x11/HackOptions.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace wipora::x11 {
namespace {

using Kind = HackHost::Kind;

struct RunCase {
    std::vector<std::string> args;
    std::string windowVariable;
    HackHost host;
    OptionOverrides overrides;
    // What the switch table gets to see. A daemon's run leaves just /s here, whatever options it
    // came with.
    std::vector<std::string> left;
};

class HackRunParse : public ::testing::TestWithParam<RunCase> {};

TEST_P(HackRunParse, TakesTheHackOptionsOut)
{
    const RunCase& c = GetParam();
    const HackRun run = ParseHackRun(c.args, c.windowVariable);
    EXPECT_EQ(run.host, c.host);
    EXPECT_EQ(run.overrides, c.overrides);
    EXPECT_EQ(run.args, c.left);
}

// The overrides stand in the order random, fast, power, and an empty one was not given: -power 3
// -slow -random gives {1, 0, 3}. A window id on the command line beats the variable (4242 over
// 0x99), and the variable beats -root. Ids may be hexadecimal or decimal: 0x99 and 153 are the
// same window.
INSTANTIATE_TEST_SUITE_P(CommandLines, HackRunParse, ::testing::Values(
    // Our own switches pass untouched.
    RunCase{{"/s"}, "", {}, {}, {"/s"}},
    RunCase{{"/p", "1234"}, "", {}, {}, {"/p", "1234"}},
    RunCase{{}, "", {}, {}, {}},
    // A daemon's runs draw in a host and are the saver.
    RunCase{{"-root"}, "", {Kind::VirtualRoot, 0}, {}, {"/s"}},
    RunCase{{"-window-id", "0x1a00003"}, "", {Kind::GivenWindow, 0x1a00003}, {}, {"/s"}},
    RunCase{{"-window-id", "4242"}, "0x99", {Kind::GivenWindow, 4242}, {}, {"/s"}},
    RunCase{{"-root"}, "0x99", {Kind::GivenWindow, 0x99}, {}, {"/s"}},
    RunCase{{"-fast"}, "153", {Kind::GivenWindow, 153}, {{}, 1, {}}, {"/s"}},
    // The variable alone does not turn a run of ours into a daemon's.
    RunCase{{"/c"}, "0x99", {}, {}, {"/c"}},
    // Settings for this run, the last of a kind counting, wherever they stand.
    RunCase{{"-root", "-power", "3", "-slow", "-random"}, "", {Kind::VirtualRoot, 0}, {1, 0, 3}, {"/s"}},
    RunCase{{"-fast", "-slow", "-random", "-standard", "-root"}, "", {Kind::VirtualRoot, 0}, {0, 0, {}}, {"/s"}},
    RunCase{{"/s", "-power", "0"}, "", {}, {{}, {}, 0}, {"/s"}},
    RunCase{{"-power", "10", "/s"}, "", {}, {{}, {}, 10}, {"/s"}},
    // Unknown options stay for the switch table, which opens the settings dialog for them.
    RunCase{{"-geometry", "100x100"}, "", {}, {}, {"-geometry", "100x100"}}));

struct FailureCase {
    std::vector<std::string> args;
    std::string windowVariable;
    std::string message;
};

class HackRunFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HackRunFailure, RaisesWithAMessageThatNamesTheFault)
{
    const FailureCase& c = GetParam();
    try {
        ParseHackRun(c.args, c.windowVariable);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below, and GoogleTest fails the test for it.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.what(), c.message);
    }
}

// 11 and -1 lie just outside the range whose ends, 0 and 10, pass in the table above. -1 is taken
// as the value of -power despite its dash, so the complaint is about the range and not a missing
// value.
INSTANTIATE_TEST_SUITE_P(CommandLines, HackRunFailure, ::testing::Values(
    FailureCase{{"-power"}, "", "オプション -power には値が要ります (-power needs a value)"},
    FailureCase{{"-root", "-window-id"}, "", "オプション -window-id には値が要ります (-window-id needs a value)"},
    FailureCase{{"-power", "11"}, "", "-power の値 11 は 0 から 10 の範囲にありません (-power takes 0 to 10)"},
    FailureCase{{"-power", "-1"}, "", "-power の値 -1 は 0 から 10 の範囲にありません (-power takes 0 to 10)"},
    FailureCase{{"-power", "seven"}, "", "'seven' は整数ではありません"},
    FailureCase{{"-window-id", "0xZZ"}, "", "'0xZZ' は整数ではありません"},
    FailureCase{{"-root"}, "window", "'window' は整数ではありません"}));

TEST(OptionOverrides, ReplaceOnlyWhatTheyGive)
{
    // The fourth value has no override and must come through unchanged. A given 0 counts as given:
    // {0, {}, 10} over {1, 0, 3, 0} makes {0, 0, 10, 0}.
    const SaverOptions fromFile{1, 0, 3, 0};
    EXPECT_EQ(OptionOverrides{}.Over(fromFile), fromFile);
    EXPECT_EQ((OptionOverrides{{}, 1, {}}.Over(fromFile)), (SaverOptions{1, 1, 3, 0}));
    EXPECT_EQ((OptionOverrides{0, {}, 10}.Over(fromFile)), (SaverOptions{0, 0, 10, 0}));
}

} // namespace
} // namespace wipora::x11
