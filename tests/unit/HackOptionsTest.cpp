#include "launch/HackOptions.h"

#include "TempFolder.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

using Kind = HackHost::Kind;

struct RunCase {
    std::vector<std::string> args;
    std::string windowVariable;
    HackHost host;
    OptionOverrides overrides;
    std::vector<std::string> left;
    std::vector<HackFault> faults = {};
};

class HackRunParse : public ::testing::TestWithParam<RunCase> {};

const std::string WindowIdLine = "--window-id 0xZZ: expected a window id (decimal, or hexadecimal after 0x); drawing in "
                                 "XSCREENSAVER_WINDOW's window, or on the root window";

HackFault Unknown(const std::string& what)
{
    const std::string line = what.substr(0, what.find(' ')) + ": unknown option" +
                             (what.find(' ') == std::string::npos ? "" : what.substr(what.find(' '))) + "; ignored";
    return {line, line};
}

TEST_P(HackRunParse, TakesTheHackOptionsOut)
{
    const RunCase& c = GetParam();
    const HackRun run = ParseHackRun(c.args, c.windowVariable);
    EXPECT_EQ(run.host, c.host);
    EXPECT_EQ(run.overrides, c.overrides);
    EXPECT_EQ(run.args, c.left);
    EXPECT_EQ(run.faults, c.faults);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, HackRunParse,
    ::testing::Values(
        // Our own switches pass untouched.
        RunCase{{"/s"}, "", {}, {}, {"/s"}}, RunCase{{"/p", "1234"}, "", {}, {}, {"/p", "1234"}}, RunCase{{}, "", {}, {}, {}},
        // The hosts' runs draw in a host and are the saver, with one dash or two.
        RunCase{{"-root"}, "", {Kind::VirtualRoot, 0}, {}, {"/s"}}, RunCase{{"--root"}, "", {Kind::VirtualRoot, 0}, {}, {"/s"}},
        RunCase{{"-window-id", "0x1a00003"}, "", {Kind::GivenWindow, 0x1a00003}, {}, {"/s"}},
        RunCase{{"--root", "--window-id", "0x1a00003"}, "", {Kind::GivenWindow, 0x1a00003}, {}, {"/s"}},
        RunCase{{"--window-id", "4242"}, "0x99", {Kind::GivenWindow, 4242}, {}, {"/s"}},
        RunCase{{"--root"}, "0x99", {Kind::GivenWindow, 0x99}, {}, {"/s"}},
        RunCase{{"--fast"}, "153", {Kind::GivenWindow, 153}, {{}, 1, {}}, {"/s"}},
        // The variable alone makes a host's run: a daemon never asks for the dialog.
        RunCase{{"/c"},
                "0x99",
                {Kind::GivenWindow, 0x99},
                {},
                {"/s"},
                {{"/c: not an option of this hack; ignored", "/c: not an option of this hack; ignored"}}},
        // Settings for this run, the last of a kind counting, wherever they stand.
        RunCase{{"-root", "-power", "3", "-slow", "-random"}, "", {Kind::VirtualRoot, 0}, {1, 0, 3}, {"/s"}},
        RunCase{{"--root", "--power", "3", "--slow", "--random"}, "", {Kind::VirtualRoot, 0}, {1, 0, 3}, {"/s"}},
        RunCase{{"-fast", "--slow", "-random", "--standard", "-root"}, "", {Kind::VirtualRoot, 0}, {0, 0, {}}, {"/s"}},
        RunCase{{"/s", "-power", "0"}, "", {}, {{}, {}, 0}, {"/s"}}, RunCase{{"--power", "10", "/s"}, "", {}, {{}, {}, 10}, {"/s"}},
        // Unknown options stay for the switch table, which opens the settings dialog for them;
        // three dashes name no option.
        RunCase{{"-geometry", "100x100"}, "", {}, {}, {"-geometry", "100x100"}}, RunCase{{"---root"}, "", {}, {}, {"---root"}},
        // What cannot be taken is left out and named; a host's run goes on without it, and where
        // the window is unknown it draws on the virtual root.
        RunCase{{"--root", "--power", "11"},
                "",
                {Kind::VirtualRoot, 0},
                {},
                {"/s"},
                {{"--power の値 11 は 0 から 10 の範囲にありません (--power takes 0 to 10)",
                  "--power 11: expected a whole number from 0 to 10; using the default power, 7"}}},
        RunCase{{"--root", "--power", "-1", "--slow"},
                "",
                {Kind::VirtualRoot, 0},
                {{}, 0, {}},
                {"/s"},
                {{"--power の値 -1 は 0 から 10 の範囲にありません (--power takes 0 to 10)",
                  "--power -1: expected a whole number from 0 to 10; using the default power, 7"}}},
        RunCase{{"-root", "-power", "seven", "-power"},
                "",
                {Kind::VirtualRoot, 0},
                {},
                {"/s"},
                {{"'seven' は整数ではありません", "-power seven: expected a whole number from 0 to 10; using the default power, 7"},
                 {"オプション -power には値が要ります (-power needs a value)",
                  "-power: expected a whole number from 0 to 10 after it; using the default power, 7"}}},
        RunCase{{"--root", "--window-id"},
                "",
                {Kind::VirtualRoot, 0},
                {},
                {"/s"},
                {{"オプション --window-id には値が要ります (--window-id needs a value)",
                  "--window-id: expected a window id (decimal, or hexadecimal after 0x) after it; drawing in XSCREENSAVER_WINDOW's "
                  "window, or on the root window"}}},
        RunCase{{"--window-id", "0xZZ"}, "", {Kind::VirtualRoot, 0}, {}, {"/s"}, {{"'0xZZ' は整数ではありません", WindowIdLine}}},
        RunCase{{"--window-id", "0xZZ"}, "0x99", {Kind::GivenWindow, 0x99}, {}, {"/s"}, {{"'0xZZ' は整数ではありません", WindowIdLine}}},
        RunCase{{"--root"},
                "window",
                {Kind::VirtualRoot, 0},
                {},
                {"/s"},
                {{"XSCREENSAVER_WINDOW: 'window' は整数ではありません",
                  "XSCREENSAVER_WINDOW=window: expected a window id (decimal, or hexadecimal after 0x); drawing on the root window"}}},
        RunCase{{"/s", "--power", "12"},
                "",
                {},
                {},
                {"/s"},
                {{"--power の値 12 は 0 から 10 の範囲にありません (--power takes 0 to 10)",
                  "--power 12: expected a whole number from 0 to 10; using the default power, 7"}}},
        // A host's run names every argument it does not know, with the option meant where one
        // is close; a run of our own leaves them to the switch table.
        RunCase{{"--root", "--pover", "3", "--slwo", "-fsat", "--bogus-opt", "-rot"},
                "",
                {Kind::VirtualRoot, 0},
                {},
                {"/s"},
                {Unknown("--pover (did you mean --power?)"),
                 {"3: not an option of this hack; ignored", "3: not an option of this hack; ignored"},
                 Unknown("--slwo (did you mean --slow?)"),
                 Unknown("-fsat (did you mean --fast?)"),
                 Unknown("--bogus-opt"),
                 Unknown("-rot (did you mean --root?)")}},
        RunCase{{"--pover", "3"}, "", {}, {}, {"--pover", "3"}}));

// One rule for every run's settings: a host's run from its options alone, a run of our own
// from the file with its options over it.
TEST(ResolveSaverOptions, TakesAHostsRunFromItsOptionsAndOursFromTheFile)
{
    testing::TempFolder folder;
    const auto file = folder / "Wipora.ini";
    testing::TempFolder::Write(file, "[SPEED]\r\n0\r\n[POWER]\r\n3\r\n");
    const auto resolved = [&](const std::vector<std::string>& args) { return ResolveSaverOptions(ParseHackRun(args, ""), file); };
    EXPECT_EQ(resolved({"/s"}), (SaverOptions{0, 0, 3, 1}));
    EXPECT_EQ(resolved({"/s", "--power", "10"}), (SaverOptions{0, 0, 10, 1}));
    EXPECT_EQ(resolved({"--root"}), SaverOptions{});
    EXPECT_EQ(resolved({"--root", "--slow", "--random"}), (SaverOptions{1, 0, 7, 1}));
    testing::TempFolder::Write(file, "[POWER]\r\nstrong\r\n");
    EXPECT_EQ(resolved({"--root"}), SaverOptions{}) << "a host's run reads no file";
    EXPECT_THROW(resolved({"/s"}), EConvertError);
}

TEST(OptionOverrides, ReplaceOnlyWhatTheyGive)
{
    const SaverOptions fromFile{1, 0, 3, 0};
    EXPECT_EQ(OptionOverrides{}.AppliedTo(fromFile), fromFile);
    EXPECT_EQ((OptionOverrides{{}, 1, {}}.AppliedTo(fromFile)), (SaverOptions{1, 1, 3, 0}));
    EXPECT_EQ((OptionOverrides{0, {}, 10}.AppliedTo(fromFile)), (SaverOptions{0, 0, 10, 0}));
}

} // namespace
} // namespace wipora
