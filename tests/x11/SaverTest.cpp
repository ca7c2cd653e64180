// The saver on X11: the snapshot it shows, the input that ends it, and its place on the screen.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "Harness.h"

#include <X11/keysym.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace wipora::x11test {
namespace {

using expected::FirstRowBottom;
using expected::SlowStandard;

class Saver : public ::testing::Test {
protected:
    // Shows a known desktop, starts "/s" over it and waits for the saver's window.
    void StartOver(const Surface& desktop, std::string_view settings = SlowStandard)
    {
        desktop_ = display_.ShowPicture(desktop, {0, 0, display_.Width(), display_.Height()});
        program_.emplace(settings);
        program_->Start({"/s"});
        saver_ = display_.WaitForSaverWindow();
        ASSERT_TRUE(saver_) << program_->Errors();
    }

    TestDisplay display_;
    ::Window desktop_ = 0;
    std::optional<WiporaProcess> program_;
    std::optional<::Window> saver_;
};

TEST_F(Saver, CoversTheScreenWithTheSnapshotAndRepaintsItFromMemory)
{
    const Rect screen{0, 0, display_.Width(), display_.Height()};
    const Surface desktop = DistinctPicture(screen.w, screen.h);
    StartOver(desktop);
    EXPECT_EQ(display_.Geometry(*saver_), screen);
    EXPECT_TRUE(display_.OverrideRedirect(*saver_));

    // A window over the saver, then gone again: the saver is raised above it, and what it
    // uncovers is painted from the saver's own memory, with the desktop window below gone.
    const Surface magenta = Filled(screen.w, screen.h, Bgr(255, 0, 255));
    display_.Destroy(desktop_);
    const ::Window cover = display_.ShowPicture(magenta, screen);
    EXPECT_TRUE(WaitUntil([&] { return display_.Children(display_.Root()).back() == *saver_; })) << "the saver stays on top";
    display_.Destroy(cover);

    const Rect below{0, FirstRowBottom, screen.w, screen.h - FirstRowBottom};
    EXPECT_TRUE(SamePixelsWithin(display_.AsShown(Crop(desktop, below)), [&] { return display_.Read(below); }));
    EXPECT_TRUE(program_->Running());
}

struct KeyCase {
    const char* name;
    unsigned long keysym;
};

class SaverKey : public Saver, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaverKey, EndsTheProgramWithZero)
{
    StartOver(DistinctPicture(display_.Width(), display_.Height()));
    display_.PressKey(GetParam().keysym);
    EXPECT_EQ(program_->WaitForExit(), 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Keys, SaverKey,
                         ::testing::Values(KeyCase{"a", XK_a}, KeyCase{"Shift alone", XK_Shift_L}, KeyCase{"Control alone", XK_Control_R},
                                           KeyCase{"Alt alone", XK_Alt_L}, KeyCase{"F10", XK_F10}, KeyCase{"Escape", XK_Escape}));

struct ButtonCase {
    unsigned button;
    bool ends;
};

class SaverButton : public Saver, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SaverButton, AClickEndsTheProgramAndTheWheelDoesNot)
{
    StartOver(DistinctPicture(display_.Width(), display_.Height()));
    display_.Click(GetParam().button);
    if (GetParam().ends) {
        EXPECT_EQ(program_->WaitForExit(), 0) << "button " << GetParam().button;
    } else {
        EXPECT_FALSE(program_->WaitForExit(QuietWait)) << "button " << GetParam().button;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SaverButton,
                         ::testing::Values(ButtonCase{1, true}, ButtonCase{2, true}, ButtonCase{3, true}, ButtonCase{8, true},
                                           ButtonCase{4, false}, ButtonCase{5, false}));

struct MouseCase {
    std::vector<std::pair<int, int>> moves;
    bool ends;
};

class SaverMouse : public Saver, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(SaverMouse, EndsOnAStepOfExactlyTwoPixels)
{
    StartOver(DistinctPicture(display_.Width(), display_.Height()));
    for (const auto& [x, y] : GetParam().moves) display_.MovePointer(x, y);
    if (GetParam().ends) {
        EXPECT_EQ(program_->WaitForExit(), 0);
    } else {
        EXPECT_FALSE(program_->WaitForExit(QuietWait));
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, SaverMouse,
                         ::testing::Values(MouseCase{{{100, 300}, {102, 300}}, true}, MouseCase{{{100, 300}, {98, 300}}, true},
                                           MouseCase{{{100, 300}, {100, 302}}, true},
                                           MouseCase{{{100, 300}, {101, 300}, {104, 300}}, false},
                                           MouseCase{{{100, 300}, {103, 303}, {104, 304}}, false}));

TEST_F(Saver, TheFirstPassLeavesTheTrailOfTheWipeFormula)
{
    const int width = display_.Width();
    const Surface desktop = DistinctPicture(width, display_.Height());
    StartOver(desktop);
    // The first pass's strip, in the right half: the character has left it after a third of the
    // pass, and the second pass reaches it only seconds after the first has ended.
    const Rect band{width / 2, 0, width - width / 2, expected::FirstStripRows};
    // Wiped from the snapshot as the screen held it, and shown as the screen holds colours.
    const Surface trail =
        display_.AsShown(WipedOnce(display_.AsShown(desktop), band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, 7));
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return display_.Read(band); }, 15s));
}

TEST_F(Saver, ASecondInstanceOnTheSameDisplayExitsWithOne)
{
    StartOver(DistinctPicture(display_.Width(), display_.Height()));
    // The display named with its screen number, as the daemon names it, is the same display.
    const std::string sameDisplay = std::string(std::getenv("DISPLAY")) + ".0";
    for (const auto& [args, display] :
         {std::pair{std::vector<std::string>{"/s"}, std::string()}, {{"/c"}, {}}, {{"/a"}, {}}, {{"/s"}, sameDisplay}}) {
        WiporaProcess second;
        second.Start(args, display.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                           : std::vector{std::pair{std::string("DISPLAY"), display}});
        EXPECT_EQ(second.WaitForExit(), 1) << args.front() << display;
        EXPECT_EQ(second.Errors(), "") << args.front() << display;
    }
    // A run into a window that a host gave takes no lock: the hosts run one on each monitor.
    WiporaProcess hosted;
    hosted.Start({"--root"});
    EXPECT_FALSE(hosted.WaitForExit(QuietWait)) << hosted.Errors();
    EXPECT_TRUE(program_->Running());
}

TEST_F(Saver, AMalformedSettingsFileIsReportedAndAKeyStillEndsIt)
{
    program_.emplace("[SPEED]\r\nfast\r\n");
    program_->Start({"/s"});
    // The error box comes first, before the saver's window is on the screen.
    EXPECT_TRUE(display_.DismissMessageBox()) << program_->Errors();
    ASSERT_TRUE(display_.WaitForSaverWindow());
    display_.PressKey(XK_space);
    EXPECT_EQ(program_->WaitForExit(), 0);
}

// The saver only reads: it makes nothing on disk, not even the settings folder. The dialog,
// which saves at once, makes the folder when it is missing, for the owner alone.
TEST_F(Saver, OnlyTheDialogMakesTheSettingsFolder)
{
    WiporaProcess saver;
    std::filesystem::remove_all(saver.ConfigHome());
    saver.Start({"/s"});
    ASSERT_TRUE(display_.WaitForSaverWindow()) << saver.Errors();
    display_.PressKey(XK_space);
    EXPECT_EQ(saver.WaitForExit(), 0);
    EXPECT_FALSE(std::filesystem::exists(saver.ConfigHome()));

    WiporaProcess dialog;
    std::filesystem::remove_all(dialog.ConfigHome());
    dialog.Start({"/c"});
    const auto window = display_.WaitForTitled(expected::DialogCaption);
    ASSERT_TRUE(window) << dialog.Errors();
    const auto folder = dialog.ConfigHome() / "wipora";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Wipora.ini"));
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    display_.AskToClose(*window);
    EXPECT_EQ(dialog.WaitForExit(), 0);
}

// Whatever stands at the settings path that is no regular file (a pipe that nobody writes, a
// folder) reads at once as no file, so the saver and the dialog open with the defaults.
TEST_F(Saver, WhatIsNoFileAtTheSettingsPathReadsAsNoneAtOnce)
{
    const std::pair<const char*, void (*)(const std::filesystem::path&)> kinds[] = {
        {"a pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        WiporaProcess saver;
        const auto settings = saver.ConfigHome() / "wipora" / "Wipora.ini";
        std::filesystem::create_directories(settings.parent_path());
        make(settings);
        saver.Start({"/s"});
        ASSERT_TRUE(display_.WaitForSaverWindow()) << saver.Errors();
        display_.PressKey(XK_space);
        EXPECT_EQ(saver.WaitForExit(), 0);

        WiporaProcess dialog;
        std::filesystem::create_directories(dialog.ConfigHome() / "wipora");
        make(dialog.ConfigHome() / "wipora" / "Wipora.ini");
        dialog.Start({"/c"});
        // Its first save cannot replace what stands there: the create error, then the dialog.
        EXPECT_TRUE(display_.DismissMessageBox()) << dialog.Errors();
        const auto window = display_.WaitForTitled(expected::DialogCaption);
        ASSERT_TRUE(window) << dialog.Errors();
        display_.AskToClose(*window);
        EXPECT_EQ(dialog.WaitForExit(), 0);
    }
}

} // namespace
} // namespace wipora::x11test
