// The native program under the system's own XScreenSaver: started by the daemon on activation,
// one instance on each monitor, over the daemon's screenshot of the desktop, and ended by the
// daemon; and in the preview of the settings program.
#include "Daemon.h"
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "Harness.h"
#include "pixels/Shrinking.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace wipora::x11test {
namespace {

using expected::FirstRowBottom;
using expected::SlowStandard;

class UnderTheDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop_ = DistinctPicture(display_.Width(), display_.Height());
        display_.ShowPicture(desktop_, {0, 0, display_.Width(), display_.Height()});
    }

    // Whether the screen shows the desktop in the rows of the window below the character's
    // first row; waits for it.
    ::testing::AssertionResult ShowsTheDesktopBelowTheFirstRow(const Rect& window, const Rect& onScreen)
    {
        const Rect rows{onScreen.x, onScreen.y + FirstRowBottom, window.w, window.h - FirstRowBottom};
        const Surface expected = Crop(desktop_, {window.x, window.y + FirstRowBottom, rows.w, rows.h});
        return SamePixelsWithin(expected, [&] { return display_.Read(rows); });
    }

    // Whether the first row's strip is being wiped there; waits for it.
    bool WipesTheFirstRow(const Rect& onScreen)
    {
        const Rect strip{onScreen.x, onScreen.y, onScreen.w, expected::FirstStripRows};
        return WaitUntil([&] { return !Equal(Crop(desktop_, strip), display_.Read(strip)); });
    }

    // No dialog and no message box of ours comes up.
    bool NoWindowOfOurs()
    {
        return !WaitUntil([&] { return display_.FindTitled(expected::DialogCaption) || display_.FindTitled(expected::ProgramTitle); },
                          QuietWait);
    }

    TestDisplay display_;
    Surface desktop_;
};

std::string SettingsFileIn(const ScreenSaverDaemon& daemon)
{
    std::ifstream in(daemon.Home() / ".config" / "wipora" / "Wipora.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Once the daemon has signalled each of its instances (at its own pace, which a busy machine
// slows), every instance ends within a second.
void EndsOnTheDaemonsSignal(const ScreenSaverDaemon& daemon, int instances)
{
    ASSERT_TRUE(WaitUntil([&] { return daemon.HackEnds() == instances; })) << daemon.Log();
    EXPECT_TRUE(WaitUntil([&] { return daemon.Hacks().empty(); }, 1s)) << "every instance ends within a second";
}

TEST_F(UnderTheDaemon, RunsOverTheDesktopUntilItIsDeactivated)
{
    ScreenSaverDaemon daemon({"WIPORA --root"}, SlowStandard);
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    ASSERT_TRUE(WaitUntil([&] { return daemon.Hacks().size() == 1; })) << daemon.Log();
    EXPECT_EQ(daemon.Hacks().front().args, std::vector<std::string>{"--root"});

    const Rect screen{0, 0, display_.Width(), display_.Height()};
    EXPECT_TRUE(ShowsTheDesktopBelowTheFirstRow(screen, screen)) << daemon.Log();
    EXPECT_TRUE(WipesTheFirstRow(screen));
    EXPECT_TRUE(NoWindowOfOurs());
    EXPECT_EQ(SettingsFileIn(daemon), SlowStandard) << "a hosted run never writes the settings file";

    ASSERT_TRUE(daemon.Command("-deactivate"));
    EndsOnTheDaemonsSignal(daemon, 1);
    EXPECT_EQ(daemon.HackStarts(), 1) << daemon.Log();
}

TEST_F(UnderTheDaemon, RunsOneInstanceOnEachMonitor)
{
    // Two monitors of different sizes side by side on the 1824 × 768 screen; the first takes
    // over the screen's own output, so that the daemon sees these two and no third.
    const Rect monitors[] = {{0, 0, 1024, 768}, {1024, 0, 800, 600}};
    ASSERT_EQ(std::system("xrandr --setmonitor M0 1024/270x768/203+0+0 screen && "
                          "xrandr --setmonitor M1 800/211x600/158+1024+0 none"),
              0);
    ScreenSaverDaemon daemon({"WIPORA --root"}, SlowStandard);
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    ASSERT_TRUE(WaitUntil([&] { return daemon.Hacks().size() == 2; })) << daemon.Log();

    for (const Rect& monitor : monitors) {
        EXPECT_TRUE(ShowsTheDesktopBelowTheFirstRow(monitor, monitor)) << monitor.x << daemon.Log();
        EXPECT_TRUE(WipesTheFirstRow(monitor)) << monitor.x;
    }
    // Each was started once: neither exits to be started again.
    EXPECT_TRUE(NoWindowOfOurs());
    EXPECT_EQ(daemon.HackStarts(), 2) << daemon.Log();
    EXPECT_EQ(daemon.Hacks().size(), 2u);

    ASSERT_TRUE(daemon.Command("-deactivate"));
    EndsOnTheDaemonsSignal(daemon, 2);
}

// The daemon's runs take their settings from its command line alone: a file that says 3 leaves
// the power at the program's 7 where the settings program leaves the power out (its default).
TEST_F(UnderTheDaemon, TakesTheSettingsFromItsCommandLineAlone)
{
    ScreenSaverDaemon daemon({"WIPORA --root --slow"}, expected::FileOf(0, 0, 3, 1));
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    const Rect screen{0, 0, display_.Width(), display_.Height()};
    const Rect band = expected::FirstTrailBand(screen);
    const Surface trail = WipedOnce(desktop_, band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, expected::DefaultPower);
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return display_.Read(band); }, 15s))
        << daemon.Log();
}

// Options the run cannot take, misspelt ones among them, are one line each in the daemon's
// output, and the run goes on.
TEST_F(UnderTheDaemon, NamesEachOptionItCannotTakeOnALineOfItsOwn)
{
    ScreenSaverDaemon daemon({"WIPORA --root --pover 3 --slwo --bogus-opt"}, std::nullopt);
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    const std::vector<std::string> lines{
        Printed("--pover: unknown option (did you mean --power?); ignored."), Printed("3: not an option of this hack; ignored."),
        Printed("--slwo: unknown option (did you mean --slow?); ignored."), Printed("--bogus-opt: unknown option; ignored.")};
    const auto count = [&](const std::string& line) {
        const std::string log = daemon.Log();
        int found = 0;
        for (std::size_t at = 0; (at = log.find(line, at)) != std::string::npos; at += line.size()) ++found;
        return found;
    };
    EXPECT_TRUE(WaitUntil([&] { return count(lines.back()) == 1; })) << daemon.Log();
    for (const std::string& line : lines) EXPECT_EQ(count(line), 1) << line << daemon.Log();
    EXPECT_TRUE(WipesTheFirstRow({0, 0, display_.Width(), display_.Height()}));
    EXPECT_EQ(daemon.HackStarts(), 1) << daemon.Log();
}

// With desktop images turned off the daemon leaves no screenshot: no row of the desktop shows,
// whether the screen is locked or not.
TEST_F(UnderTheDaemon, WithDesktopImagesOffShowsNoDesktopLockedOrNot)
{
    ScreenSaverDaemon daemon({"WIPORA --root"}, std::nullopt, "grabDesktopImages: False\nchooseRandomImages: False\n");
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    ASSERT_TRUE(WaitUntil([&] { return daemon.Hacks().size() == 1; })) << daemon.Log();
    const Rect screen{0, 0, display_.Width(), display_.Height()};
    // Drawn once the screen is not all the daemon's black; and no row of it is the desktop's.
    const Surface black = Filled(screen.w, screen.h, Bgr(0, 0, 0));
    const auto drawnWithoutTheDesktop = [&]() -> ::testing::AssertionResult {
        const Surface shown = display_.Read(screen);
        if (Equal(black, shown)) return ::testing::AssertionFailure() << "nothing drawn";
        return NoRowOf(desktop_, shown, 0);
    };
    EXPECT_TRUE(WaitUntil(drawnWithoutTheDesktop)) << daemon.Log();
    ASSERT_TRUE(daemon.Command("-lock")) << daemon.Log();
    EXPECT_TRUE(WaitUntil([&] { return daemon.Hacks().size() == 1; })) << daemon.Log();
    for (int look = 0; look < 5; ++look, std::this_thread::sleep_for(200ms)) EXPECT_TRUE(drawnWithoutTheDesktop()) << "locked";
}

// With a folder of pictures chosen, its picture shows, as XScreenSaver's own image loader gives it.
TEST_F(UnderTheDaemon, WithAFolderOfPicturesShowsItsPicture)
{
    ScreenSaverDaemon daemon({"WIPORA --root --slow"}, std::nullopt,
                             "grabDesktopImages: False\nchooseRandomImages: True\nimageDirectory: HOME/pictures\n");
    const std::filesystem::path folder = daemon.Home() / "pictures";
    std::filesystem::create_directory(folder);
    const int w = display_.Width(), h = display_.Height();
    // Two bands of colour at the screen's size, which the loader shows as they are.
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string lower = "rectangle 0," + std::to_string(h / 2) + " " + std::to_string(w - 1) + "," + std::to_string(h - 1);
    ASSERT_EQ(
        std::system(
            ("convert -size " + size + " xc:'#3366cc' -fill '#cc6633' -draw '" + lower + "' png:" + (folder / "one.png").string()).c_str()),
        0);
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    Surface picture = Filled(w, h, Bgr(0x33, 0x66, 0xCC));
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.SetPixel(x, y, Bgr(0xCC, 0x66, 0x33));
    const Rect rows{0, FirstRowBottom, w, h - FirstRowBottom};
    EXPECT_TRUE(SamePixelsWithin(Crop(picture, rows), [&] { return display_.Read(rows); })) << daemon.Log();
}

// Two monitors of one size with the random route: each instance wipes rows of its own, never the
// other's in lockstep.
TEST_F(UnderTheDaemon, TwoMonitorsWalkTheirOwnRandomRows)
{
    const Rect monitors[] = {{0, 0, 912, 768}, {912, 0, 912, 768}};
    ASSERT_EQ(std::system("xrandr --setmonitor M0 912/240x768/203+0+0 screen && xrandr --setmonitor M1 912/240x768/203+912+0 none"), 0);
    ScreenSaverDaemon daemon({"WIPORA --root --random"}, std::nullopt);
    ASSERT_TRUE(daemon.Command("-activate")) << daemon.Log();
    ASSERT_TRUE(WaitUntil([&] { return daemon.Hacks().size() == 2; })) << daemon.Log();
    // The rows each has wiped so far, in its own coordinates.
    const auto wipedRows = [&](const Rect& monitor) {
        const Surface shown = display_.Read(monitor), was = Crop(desktop_, monitor);
        std::vector<int> rows;
        for (int y = 0; y < monitor.h; ++y)
            if (!Equal(Crop(was, {0, y, monitor.w, 1}), Crop(shown, {0, y, monitor.w, 1}))) rows.push_back(y);
        return rows;
    };
    // A second or two on an idle machine; the bound is for a busy one, where this check's own
    // reading of the screen competes with the two instances.
    ASSERT_TRUE(WaitUntil([&] { return wipedRows(monitors[0]).size() > 300 && wipedRows(monitors[1]).size() > 300; }, 60s));
    EXPECT_NE(wipedRows(monitors[0]), wipedRows(monitors[1]));
}

class InTheSettingsProgram : public UnderTheDaemon {
protected:
    // The settings program's preview window; nullopt when it shows none.
    std::optional<::Window> StartSettings(ScreenSaverDaemon& daemon)
    {
        daemon.StartSettings();
        return display_.WaitForTitled("XScreenSaver Settings Preview", 20s);
    }

    // The preview run's command line, less "--window-id" and the id, which must be the window's;
    // waits for the run.
    static ::testing::AssertionResult RunsInTheWindow(const ScreenSaverDaemon& daemon, ::Window preview, std::vector<std::string>& args)
    {
        if (!WaitUntil([&] { return daemon.Hacks().size() == 1; })) return ::testing::AssertionFailure() << "no preview run";
        args = daemon.Hacks().front().args;
        if (args.size() < 2 || args[args.size() - 2] != "--window-id" || std::strtoul(args.back().c_str(), nullptr, 16) != preview)
            return ::testing::AssertionFailure()
                   << "not run in the preview window " << Hex(preview) << ": " << ::testing::PrintToString(args);
        args.resize(args.size() - 2);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(InTheSettingsProgram, PreviewsOverTheDesktopInItsWindow)
{
    ScreenSaverDaemon daemon({"WIPORA --root"}, SlowStandard);
    // The settings program shows the selected saver in a window of its own, over a screenshot
    // of the whole screen that it took before it showed itself.
    const auto preview = StartSettings(daemon);
    ASSERT_TRUE(preview) << "no preview window";
    std::vector<std::string> args;
    ASSERT_TRUE(RunsInTheWindow(daemon, *preview, args));
    EXPECT_EQ(args, std::vector<std::string>{"--root"});

    // A miniature of the saver: the desktop shrunk to fit the pane, the character's first pass
    // at the same scale.
    const Rect place = display_.PlaceOnScreen(*preview).value_or(Rect{});
    const Rect fitted = FittedInto(display_.Width(), display_.Height(), place.w, place.h);
    const Surface miniature = ShrunkPart(desktop_, fitted.w, fitted.h, {0, 0, fitted.w, fitted.h});
    const int firstRowBottom = (FirstRowBottom * fitted.h + display_.Height() - 1) / display_.Height();
    const Rect rows{0, firstRowBottom, fitted.w, fitted.h - firstRowBottom};
    EXPECT_TRUE(SamePixelsWithin(Crop(miniature, rows), [&] {
        return display_.Read({place.x + fitted.x, place.y + fitted.y + rows.y, rows.w, rows.h});
    }));
    EXPECT_TRUE(display_.Children(*preview).empty()) << "draws in the window itself";
    EXPECT_TRUE(NoWindowOfOurs());
    EXPECT_EQ(SettingsFileIn(daemon), SlowStandard);
}

TEST_F(InTheSettingsProgram, IsNoWiderForOursThanForDecayscreen)
{
    // Its main window shows the description's first and last paragraphs, each on one line.
    const auto width = [&](const std::string& command) {
        ScreenSaverDaemon daemon({command}, SlowStandard);
        const auto preview = StartSettings(daemon);
        // Every entry is labelled "Wipora" in the list, and the window is titled after it.
        const auto window = display_.WaitForTitled("XScreenSaver: Wipora Settings");
        return preview && window ? display_.Geometry(*window).value_or(Rect{}).w : 0;
    };
    const int decayscreen = width("decayscreen --root");
    const int ours = width("WIPORA --root");
    ASSERT_GT(decayscreen, 0);
    ASSERT_GT(ours, 0);
    EXPECT_LE(ours, decayscreen) << "on a screen " << display_.Width() << " wide";
}

// The preview's command, which the settings program builds from the description, after what the
// "programs:" entry gives: an option at its default it leaves out, and an unknown one (the
// options that only name a default) goes.
struct CommandCase {
    const char* command; // the "programs:" entry
    std::vector<std::string> args;
};

class TheSettingsProgramsCommand : public InTheSettingsProgram, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TheSettingsProgramsCommand, ComesFromTheDescription)
{
    ScreenSaverDaemon daemon({GetParam().command}, SlowStandard);
    const auto preview = StartSettings(daemon);
    ASSERT_TRUE(preview) << "no preview window";
    std::vector<std::string> args;
    ASSERT_TRUE(RunsInTheWindow(daemon, *preview, args));
    EXPECT_EQ(args, GetParam().args);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, TheSettingsProgramsCommand,
                         ::testing::Values(CommandCase{"WIPORA", {"--root"}},
                                           CommandCase{"WIPORA -root -random -slow -power 3",
                                                       {"--root", "--random", "--slow", "--power", "3"}},
                                           CommandCase{"WIPORA --root --standard --fast --power 7", {"--root"}}));

} // namespace
} // namespace wipora::x11test
