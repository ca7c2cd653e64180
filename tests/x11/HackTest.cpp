// A screen-saver daemon's hack: the native program run as the daemon runs it, drawing in the
// daemon's window or on the virtual root, with the settings the daemon's command line gives.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "../common/Inheritances.h"
#include "Harness.h"
#include "pixels/Shrinking.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace wipora::x11test {
namespace {

using expected::FirstRowBottom;
constexpr Rect HostPlace{400, 300, 320, 240};

class Hack : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop_ = DistinctPicture(display_.Width(), display_.Height());
        desktopWindow_ = display_.ShowPicture(desktop_, {0, 0, display_.Width(), display_.Height()});
    }

    // What the program must show in a window of the given size: the rows below the first pass
    // of the screen's top-left corner as it was when the program started.
    static Rect BelowFirstRow(const Rect& size) { return {0, FirstRowBottom, size.w, size.h - FirstRowBottom}; }

    // Waits until the window at the place on the screen shows the picture's rows below the
    // character's first pass.
    ::testing::AssertionResult Shows(const Surface& picture, const Rect& place)
    {
        const Rect rows = BelowFirstRow(place);
        const Surface expected = display_.AsShown(Crop(picture, rows));
        const Rect onScreen{place.x + rows.x, place.y + rows.y, rows.w, rows.h};
        return SamePixelsWithin(expected, [&] { return display_.Read(onScreen); });
    }

    // Leaves a screenshot on the window as the daemon leaves one on the window it hands a hack:
    // a picture distinct from everything on the screen, so that only a run that took it shows it.
    Surface LeaveScreenshot(::Window holder, int width, int height, int seed = 150)
    {
        Surface screenshot = DistinctPicture(width, height, seed);
        const Pixmap pixmap = display_.MakePixmap(screenshot);
        const Atom property = XInternAtom(display_.Get(), "_SCREENSAVER_SCREENSHOT", False);
        XChangeProperty(display_.Get(), holder, property, XA_PIXMAP, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pixmap),
                        1);
        XSync(display_.Get(), False);
        return screenshot;
    }

    // A daemon's window for the hack, with its screenshot; returns the screenshot.
    Surface HostWindow(::Window& host)
    {
        host = display_.ShowPicture(DistinctPicture(HostPlace.w, HostPlace.h, 77), HostPlace);
        return LeaveScreenshot(host, HostPlace.w, HostPlace.h);
    }

    TestDisplay display_;
    Surface desktop_;
    ::Window desktopWindow_ = 0;
    WiporaProcess program_;
};

struct HostCase {
    const char* name;
    std::vector<std::string> args;
    bool byVariable;
};

class HackHost : public Hack, public ::testing::WithParamInterface<HostCase> {};

TEST_P(HackHost, DrawsInTheDaemonsWindowIgnoresInputAndEndsWithIt)
{
    ::Window host = 0;
    const Surface screenshot = HostWindow(host);
    std::vector<std::string> args = GetParam().args;
    for (std::string& argument : args)
        if (argument == "ID") argument = Hex(host);
    std::vector<std::pair<std::string, std::string>> environment{program_.HomeAllowingDesktopImages()};
    if (GetParam().byVariable) environment.emplace_back("XSCREENSAVER_WINDOW", Hex(host));
    program_.Start(args, environment);

    EXPECT_TRUE(Shows(screenshot, HostPlace)) << GetParam().name << program_.Errors();
    EXPECT_TRUE(display_.Children(host).empty()) << "draws in the window itself";
    EXPECT_EQ(display_.FindByClass("TfrmWipora"), std::nullopt);
    display_.MovePointer(HostPlace.x + 10, HostPlace.y + 10);
    display_.MovePointer(HostPlace.x + 12, HostPlace.y + 10);
    display_.Click(1);
    display_.PressKey(XK_a);
    EXPECT_FALSE(program_.WaitForExit(QuietWait)) << GetParam().name;

    const auto destroyed = std::chrono::steady_clock::now();
    display_.Destroy(host);
    EXPECT_EQ(program_.WaitForExit(), 0) << GetParam().name;
    EXPECT_LT(std::chrono::steady_clock::now() - destroyed, 1s) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Hosts, HackHost,
                         ::testing::Values(HostCase{"-window-id", {"-window-id", "ID", "-slow"}, false},
                                           HostCase{"XSCREENSAVER_WINDOW with -root", {"-root", "-slow"}, true},
                                           HostCase{"XSCREENSAVER_WINDOW alone", {"-slow"}, true}));

TEST_F(Hack, ThePowerOptionSetsThePower)
{
    // The daemon's command line says 10, which wipes the middle rows black.
    WiporaProcess program(expected::FileOf(0, 0, 7, 1));
    ::Window host = 0;
    const Surface screenshot = HostWindow(host);
    program.Start({"-window-id", std::to_string(host), "-power", "10", "-slow"}, {program.HomeAllowingDesktopImages()});
    // The right half of the first pass's strip, as in the saver's trail: the character has
    // left it after two thirds of the pass, the second pass comes back to it later.
    const Rect band{HostPlace.w / 2, 0, HostPlace.w / 2, expected::FirstStripRows};
    const Surface trail = WipedOnce(screenshot, band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, 10);
    const Rect onScreen{HostPlace.x + band.x, HostPlace.y, band.w, band.h};
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return display_.Read(onScreen); }, 10s))
        << program.Errors();
}

// A host that grows (the settings program's preview, as its dialog is made larger) is drawn
// over whole: what lay beyond its first size shows one plain colour, never what the host showed
// there before, and the picture stays where it was.
TEST_F(Hack, DrawsOverTheWholeOfAHostThatGrew)
{
    ::Window host = 0;
    const Surface screenshot = HostWindow(host);
    program_.Start({"-window-id", Hex(host), "-slow"}, {program_.HomeAllowingDesktopImages()});
    ASSERT_TRUE(Shows(screenshot, HostPlace)) << program_.Errors();
    const Rect grown{HostPlace.x, HostPlace.y, HostPlace.w * 3 / 2, HostPlace.h * 3 / 2};
    XResizeWindow(display_.Get(), host, static_cast<unsigned>(grown.w), static_cast<unsigned>(grown.h));
    XSync(display_.Get(), False);
    const Rect right{grown.x + HostPlace.w, grown.y, grown.w - HostPlace.w, grown.h};
    const Rect below{grown.x, grown.y + HostPlace.h, HostPlace.w, grown.h - HostPlace.h};
    // The host's own picture there is no plain colour.
    const auto plain = [&](const Rect& part) {
        const Surface shown = display_.Read(part);
        return Equal(Filled(part.w, part.h, shown.Pixel(0, 0)), shown);
    };
    EXPECT_TRUE(WaitUntil([&] { return plain(right) && plain(below); }));
    EXPECT_EQ(display_.Read(right).Pixel(0, 0), display_.Read(below).Pixel(0, 0));
    EXPECT_TRUE(Shows(screenshot, HostPlace));
}

struct ScreenshotCase {
    const char* name;
    bool onHost;         // left on the window we draw in (the daemon's way), else on the root
    bool screenSized;    // of the whole screen (the settings program's), else of the window
    bool rootHasAnother; // the root holds a screenshot too
};

class HackScreenshot : public Hack, public ::testing::WithParamInterface<ScreenshotCase> {};

// The picture is the screenshot on our window, else the root's. A window with one of its own
// size is a screen of its own; a window smaller than the screen with one of the whole screen (a
// settings program's preview pane) shows a miniature of the saver there: the screenshot shrunk
// to fit it, with the character at the same scale.
TEST_P(HackScreenshot, IsThePicture)
{
    const ScreenshotCase& c = GetParam();
    const ::Window host = display_.ShowPicture(DistinctPicture(HostPlace.w, HostPlace.h, 77), HostPlace);
    const Rect size = c.screenSized ? Rect{0, 0, display_.Width(), display_.Height()} : Rect{0, 0, HostPlace.w, HostPlace.h};
    const Surface screenshot = LeaveScreenshot(c.onHost ? host : display_.Root(), size.w, size.h);
    if (c.rootHasAnother) LeaveScreenshot(display_.Root(), display_.Width(), display_.Height(), 99);
    program_.Start({"--window-id", std::to_string(host), "--slow"}, {program_.HomeAllowingDesktopImages()});
    const Surface expected =
        c.screenSized ? ShrunkPart(screenshot, HostPlace.w, HostPlace.h, {0, 0, HostPlace.w, HostPlace.h}) : screenshot;
    EXPECT_TRUE(Shows(expected, HostPlace)) << c.name << program_.Errors();
}

INSTANTIATE_TEST_SUITE_P(Holders, HackScreenshot,
                         ::testing::Values(ScreenshotCase{"the daemon's, on our window", true, false, false},
                                           ScreenshotCase{"the daemon's, though the root has another", true, false, true},
                                           ScreenshotCase{"the settings program's, of the whole screen", true, true, false},
                                           ScreenshotCase{"the root's, of the whole screen", false, true, false}));

TEST_F(Hack, RootDrawsOnTheRootWindowAndNeverCopiesTheScreen)
{
    // No host's screenshot on the root, and no image settings: the picture is the program's own.
    program_.Start({"-root", "-slow"}, {{"HOME", program_.ConfigHome().string()}});
    EXPECT_FALSE(program_.WaitForExit(QuietWait)) << program_.Errors();
    // Our desktop window hides the root; once it is gone, the root shows what the program draws.
    display_.Destroy(desktopWindow_);
    const Rect screen{0, 0, display_.Width(), display_.Height()};
    EXPECT_TRUE(WaitUntil([&] { return NoRowOf(desktop_, display_.Read(screen), FirstRowBottom); })) << program_.Errors();
    display_.PressKey(XK_a);
    EXPECT_FALSE(program_.WaitForExit(QuietWait));
}

struct PictureCase {
    const char* name;
    std::optional<std::string> imageSettings; // ~/.xscreensaver; "FOLDER" stands for a folder of one picture
    bool showsThePicture;                     // else something that is not the desktop
};

class HackPicture : public Hack, public ::testing::WithParamInterface<PictureCase> {};

// Where the host left no screenshot (the user turned desktop images off), the picture follows the
// user's image settings through the host's own image loader, and is never the desktop.
TEST_P(HackPicture, FollowsTheUsersImageSettings)
{
    const PictureCase& c = GetParam();
    const std::filesystem::path home = program_.ConfigHome() / "home", folder = home / "pictures";
    std::filesystem::create_directories(folder);
    // Two bands of colour at the screen's size, for which the small window stands: the loader
    // draws it as it is, and the window shows it shrunk.
    ASSERT_EQ(std::system(("convert -size 1024x768 xc:'#3366cc' -fill '#cc6633' -draw 'rectangle 0,512 1023,767' png:" +
                           (folder / "one.png").string())
                              .c_str()),
              0);
    if (c.imageSettings) {
        std::string settings = *c.imageSettings;
        if (const auto at = settings.find("FOLDER"); at != std::string::npos) settings.replace(at, 6, folder.string());
        std::ofstream(home / ".xscreensaver") << settings;
    }
    const ::Window host = display_.ShowPicture(DistinctPicture(HostPlace.w, HostPlace.h, 77), HostPlace);
    const Surface before = display_.Read(HostPlace);
    program_.Start({"--window-id", std::to_string(host), "--slow"}, {{"HOME", home.string()}});
    if (c.showsThePicture) {
        Surface picture = Filled(HostPlace.w, HostPlace.h, Bgr(0x33, 0x66, 0xCC));
        for (int y = 160; y < HostPlace.h; ++y)
            for (int x = 0; x < HostPlace.w; ++x) picture.SetPixel(x, y, Bgr(0xCC, 0x66, 0x33));
        EXPECT_TRUE(Shows(picture, HostPlace)) << c.name << program_.Errors();
    } else {
        EXPECT_FALSE(program_.WaitForExit(QuietWait)) << program_.Errors();
        EXPECT_TRUE(NoRowOf(before, display_.Read(HostPlace), FirstRowBottom)) << c.name;
        EXPECT_TRUE(NoRowOf(Crop(desktop_, HostPlace), display_.Read(HostPlace), FirstRowBottom)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HackPicture,
    ::testing::Values(PictureCase{"a folder of pictures", "grabDesktopImages: False\nchooseRandomImages: True\nimageDirectory: FOLDER\n",
                                  true},
                      PictureCase{"desktop images off", "grabDesktopImages: False\nchooseRandomImages: False\n", false},
                      PictureCase{"no image settings at all", std::nullopt, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(Hack, RootDrawsOnTheVirtualRootWhereADaemonMarkedOne)
{
    ::Window virtualRoot = 0;
    const Surface screenshot = HostWindow(virtualRoot);
    const Atom property = XInternAtom(display_.Get(), "__SWM_VROOT", False);
    XChangeProperty(display_.Get(), virtualRoot, property, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&virtualRoot), 1);
    XSync(display_.Get(), False);
    program_.Start({"-root", "-slow"}, {program_.HomeAllowingDesktopImages()});
    EXPECT_TRUE(Shows(screenshot, HostPlace)) << program_.Errors();
}

// As a preview given a host that names no window: no window of our own, no grab, no complaint.
TEST_F(Hack, AWindowIdThatNamesNoWindowEndsTheRunAtOnceAndSilently)
{
    const ::Window gone = display_.ShowPicture(DistinctPicture(8, 8), {0, 0, 8, 8});
    display_.Destroy(gone);
    const std::pair<std::vector<std::string>, std::string> runs[] = {
        {{"-window-id", std::to_string(gone)}, ""}, {{"--window-id", "0"}, ""}, {{"--window-id", "0x0"}, ""}, {{"--root"}, "0"}};
    for (const auto& [args, variable] : runs) {
        const std::string name = args.back() + (variable.empty() ? "" : " with XSCREENSAVER_WINDOW " + variable);
        WiporaProcess program;
        program.Start(args, {{"XSCREENSAVER_WINDOW", variable}});
        EXPECT_EQ(program.WaitForExit(1s), 0) << name;
        EXPECT_EQ(program.Errors(), "") << name;
        EXPECT_TRUE(display_.CanGrabInput()) << name;
    }
}

struct BadOptionCase {
    std::vector<std::string> args;
    std::optional<std::string_view> settings;
    std::string message;
};

class HackBadInput : public Hack, public ::testing::WithParamInterface<BadOptionCase> {};

// A daemon restarts a hack that ends, at once and for ever: what a hosted run cannot take is
// reported once, and the run goes on without it.
TEST_P(HackBadInput, IsReportedOnceAndTheRunGoesOn)
{
    WiporaProcess program(GetParam().settings);
    program.Start(GetParam().args);
    EXPECT_FALSE(program.WaitForExit(QuietWait)) << program.Errors();
    EXPECT_EQ(program.Errors(), Printed(GetParam().message));
    EXPECT_EQ(display_.FindByClass("TfrmWipora"), std::nullopt);
    EXPECT_EQ(display_.FindTitled(expected::DialogCaption), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Options, HackBadInput,
    ::testing::Values(
        BadOptionCase{{"--root", "--power", "11"}, {}, "--power 11: expected a whole number from 0 to 10; using the default power, 7."},
        BadOptionCase{{"-root", "-power", "-1"}, {}, "-power -1: expected a whole number from 0 to 10; using the default power, 7."},
        BadOptionCase{
            {"--root", "--power", "strong"}, {}, "--power strong: expected a whole number from 0 to 10; using the default power, 7."},
        BadOptionCase{{"--root", "--power"}, {}, "--power: expected a whole number from 0 to 10 after it; using the default power, 7."},
        BadOptionCase{{"--root", "--window-id", "here"},
                      {},
                      "--window-id here: expected a window id (decimal, or hexadecimal after 0x); drawing in XSCREENSAVER_WINDOW's "
                      "window, or on the root window."},
        BadOptionCase{{"--root", "--pover", "3"},
                      {},
                      "--pover: unknown option (did you mean --power?); ignored.\n" + std::string(expected::ProgramTitle) +
                          ": 3: not an option of this hack; ignored."},
        BadOptionCase{{"--root", "--bogus-opt"}, {}, "--bogus-opt: unknown option; ignored."},
        // A hosted run reads no settings file: one that could not be read says nothing.
        BadOptionCase{{"--root", "--slwo"}, "[POWER]\r\nstrong\r\n", "--slwo: unknown option (did you mean --slow?); ignored."}));

TEST_F(Hack, TakesItsSettingsFromTheHostAlone)
{
    // The file says 10, which would wipe the middle rows black; the host leaves the power out,
    // which is the program's default.
    WiporaProcess program(expected::FileOf(0, 0, 10, 1));
    ::Window host = 0;
    const Surface screenshot = HostWindow(host);
    program.Start({"-window-id", std::to_string(host), "-slow"}, {program.HomeAllowingDesktopImages()});
    const Rect band{HostPlace.w / 2, 0, HostPlace.w / 2, expected::FirstStripRows};
    const Surface trail = WipedOnce(screenshot, band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, expected::DefaultPower);
    const Rect onScreen{HostPlace.x + band.x, HostPlace.y, band.w, band.h};
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return display_.Read(onScreen); }, 20s))
        << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

// The daemon's way to end a hack ends it at once, whether it draws in a host or on its own.
TEST_F(Hack, SigtermEndsTheRunAtOnceAndLetsGoOfTheInput)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--root"}, std::vector<std::string>{"/s"}}) {
        WiporaProcess program;
        program.Start(args);
        EXPECT_FALSE(program.WaitForExit(QuietWait)) << program.Errors();
        const auto signalled = std::chrono::steady_clock::now();
        program.Signal(SIGTERM);
        EXPECT_TRUE(WaitUntil([&] { return !program.Running(); }, 1s)) << args.front();
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, 1s) << args.front();
        EXPECT_TRUE(display_.CanGrabInput()) << args.front();
    }
}

// Ctrl-C at a terminal ends the saver, even where the process that started it passed SIGINT on
// ignored (as a shell does to a job it starts in the background) or blocked.
TEST_F(Hack, SigintEndsTheSaverWhateverDispositionOrMaskItInherited)
{
    for (const auto& [inheritance, pass] : testing::SigintInheritances) {
        WiporaProcess program;
        pass(true);
        program.Start({"/s"});
        pass(false);
        ASSERT_TRUE(display_.WaitForSaverWindow()) << program.Errors();
        program.Signal(SIGINT);
        EXPECT_TRUE(WaitUntil([&] { return !program.Running(); }, 1s)) << inheritance;
        EXPECT_TRUE(display_.CanGrabInput()) << inheritance;
    }
}

} // namespace
} // namespace wipora::x11test
