/*
 * Drives the settings dialog through a fake platform and a real settings file in a temporary
 * folder. A test opens the dialog over a given file, clicks, drags or hovers through the fake
 * window, then compares the controls, the reported errors and the bytes on disk. Opening already
 * writes the file, so a test of later saving has to start from what the opening left. The
 * animation tests tick the window by hand and compare the picture shown with frames cut from the
 * strip.
 */
#include "options/TfrmOption.h"
#include "framework/Files.h"

#include "../common/ExpectedSettings.h"
#include "FakePlatform.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace wipora {
namespace {

using testing::FakeOptionWindow;
using testing::FakePlatform;
using testing::TempFolder;
using C = OptionControl;
using expected::FileOf;

// Both texts begin with a full-width space, which is part of what is compared. An opening ends on
// the second one when the power read differs from 7, and on the first when it is 7.
constexpr const char* OpeningStatus = "　ワイポラの設定をします.";
constexpr const char* PowerStatus = "　ワイポラの力の設定をします.";

// A dialog over a settings file in a folder of its own.
class OptionDialog : public ::testing::Test {
protected:
    // The file has to be written before the form is made, because opening reads it and writes it
    // back. Without an argument no file is made at all, which is a different case from an empty
    // one. Window() may be used only after this, as it dereferences the window the form created.
    void Open(std::optional<std::string> settings = std::nullopt)
    {
        if (settings) TempFolder::Write(File(), *settings);
        form_ = std::make_unique<TfrmOption>(platform_);
        ASSERT_NE(platform_.optionWindow, nullptr);
    }
    std::filesystem::path File() const { return folder_ / "Wipora.ini"; }
    std::string Written() const { return TempFolder::Read(File()); }
    FakeOptionWindow& Window() { return *platform_.optionWindow; }

    // The controls' state as the user sees it.
    void ExpectShown(const std::set<C>& down, int position, bool checked, const char* status)
    {
        EXPECT_EQ(Window().down, down);
        EXPECT_EQ(Window().trackBarPosition, position);
        // The number shown is derived from the position here, so the two can't drift apart
        // unnoticed.
        EXPECT_EQ(Window().staticText, std::to_string(position));
        EXPECT_EQ(Window().checked, checked);
        EXPECT_EQ(Window().statusText, status);
    }

    OptionDialog() { platform_.settingsPath = File(); }

    // Members are destroyed in reverse order: the form goes before the platform it was given, and
    // the folder outlives both.
    TempFolder folder_;
    FakePlatform platform_;
    std::unique_ptr<TfrmOption> form_;
};

TEST_F(OptionDialog, WithoutAFileOpensWithTheDefaultsAndWritesThem)
{
    Open();
    ExpectShown({C::SpeedButton1, C::SpeedButton4}, 7, true, OpeningStatus);
    // The arguments are ACTION, SPEED, POWER and ROGO, in the order of the file. ACTION 0 and 1
    // press SpeedButton1 and SpeedButton2, SPEED 0 and 1 press SpeedButton3 and SpeedButton4, and
    // ROGO 1 checks the box.
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
    EXPECT_TRUE(platform_.errors.empty());
    EXPECT_FALSE(Window().closed);
    EXPECT_EQ(Window().timerMs, 100);
}

struct Opening {
    const char* name;
    std::string file;
    std::set<C> down;
    int position;
    bool checked;
    const char* status;
    std::string written;
};

std::ostream& operator<<(std::ostream& out, const Opening& c) { return out << c.name; }

// The parameter interface is added to the fixture, so that TEST_P can use Open and ExpectShown.
class OptionOpening : public OptionDialog, public ::testing::WithParamInterface<Opening> {};

TEST_P(OptionOpening, ShowsTheSettingsAndRewritesTheFileAtOnce)
{
    Open(GetParam().file);
    ExpectShown(GetParam().down, GetParam().position, GetParam().checked, GetParam().status);
    EXPECT_EQ(Written(), GetParam().written);
    EXPECT_TRUE(platform_.errors.empty());
}

// Settings the file lacks are filled in when it is rewritten: power 3 alone becomes a full file
// with 0, 1, 3 and 1. Power 0 is a real value and does not fall back to 7. In the last case 11, 5
// and 2 end up as the defaults 7, 1 and 0, and the junk line is not carried over.
INSTANTIATE_TEST_SUITE_P(
    Files, OptionOpening,
    ::testing::Values(
        Opening{"PowerThree", "[POWER]\r\n3\r\n", {C::SpeedButton1, C::SpeedButton4}, 3, true, PowerStatus, FileOf(0, 1, 3, 1)},
        Opening{
            "PowerSevenChangesNothing", FileOf(0, 1, 7, 1), {C::SpeedButton1, C::SpeedButton4}, 7, true, OpeningStatus, FileOf(0, 1, 7, 1)},
        Opening{"PowerZero", "[POWER]\n0\n", {C::SpeedButton1, C::SpeedButton4}, 0, true, PowerStatus, FileOf(0, 1, 0, 1)},
        Opening{"RandomSlowNoLogo", FileOf(1, 0, 10, 0), {C::SpeedButton2, C::SpeedButton3}, 10, false, PowerStatus, FileOf(1, 0, 10, 0)},
        Opening{"OutOfRangeAndOtherLinesAreCorrected",
                "junk\r\n[power]\r\n11\r\n[ROGO]\r\n5\r\n[ACTION]\r\n2\r\n",
                {C::SpeedButton1, C::SpeedButton4},
                7,
                true,
                OpeningStatus,
                FileOf(0, 1, 7, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionDialog, OkSavesWhatTheControlsWereSetTo)
{
    Open(FileOf(0, 1, 7, 0));
    Window().Click(C::SpeedButton2); // 任意
    Window().Click(C::SpeedButton3); // 遅い
    Window().DragSlider(10);
    // Clicking and dragging change only the dialog's own state.
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 0)) << "nothing is saved before OK";
    EXPECT_EQ(Window().down, (std::set<C>{C::SpeedButton2, C::SpeedButton3}));
    Window().Click(C::Button1);
    // Spelled out in full rather than built by FileOf, so the exact bytes and the order of the
    // sections are pinned here. The 0 of ROGO comes from the file, as the check box was not
    // clicked.
    EXPECT_EQ(Written(), "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
    EXPECT_TRUE(Window().closed);
    EXPECT_TRUE(platform_.errors.empty());
}

TEST_F(OptionDialog, EachControlSetsItsOwnSetting)
{
    // Each clicked control starts in the opposite state, so each click must show in the saved
    // file, while the power of 4 must come through untouched.
    Open(FileOf(1, 0, 4, 1));
    Window().Click(C::SpeedButton1);
    Window().Click(C::SpeedButton4);
    Window().Click(C::CheckBox1);
    EXPECT_FALSE(Window().checked);
    Window().Click(C::Button1);
    EXPECT_EQ(Written(), FileOf(0, 1, 4, 0));
}

TEST_F(OptionDialog, ThePressedButtonOfAGroupStaysDownWhenClickedAgain)
{
    Open();
    // Both buttons are already down from the defaults; a click that toggled them would leave their
    // group with none pressed.
    Window().Click(C::SpeedButton1);
    Window().Click(C::SpeedButton4);
    EXPECT_EQ(Window().down, (std::set<C>{C::SpeedButton1, C::SpeedButton4}));
    Window().Click(C::Button1);
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
}

TEST_F(OptionDialog, MovingTheSliderShowsItsValueAndExplainsIt)
{
    Open();
    // Takes both ends of the range and ends on 5, which is the value that must be saved.
    for (int position : {0, 10, 5}) {
        Window().DragSlider(position);
        EXPECT_EQ(Window().staticText, std::to_string(position));
        EXPECT_EQ(Window().statusText, PowerStatus);
    }
    Window().Click(C::Button1);
    EXPECT_EQ(Written(), FileOf(0, 1, 5, 1));
}

TEST_F(OptionDialog, CancelLeavesTheFileAsTheOpeningWroteIt)
{
    Open("[SPEED]\r\n0\r\n");
    // The baseline is the file after opening, not the text passed in, because the missing settings
    // have been added to it.
    const std::string opened = Written();
    ASSERT_EQ(opened, FileOf(0, 0, 7, 1));
    // These clicks change all four settings, from 0, 0, 7, 1 to 1, 1, 2, 0, so a save by mistake
    // could not go unnoticed.
    Window().Click(C::SpeedButton2);
    Window().Click(C::SpeedButton4);
    Window().DragSlider(2);
    Window().Click(C::CheckBox1);
    Window().Click(C::Button2);
    EXPECT_TRUE(Window().closed);
    EXPECT_EQ(Written(), opened);
}

TEST_F(OptionDialog, TheHomePageButtonOpensTheBuildsAddress)
{
    Open();
    Window().Click(C::SpeedButton5);
    EXPECT_EQ(Window().openedAddresses, std::vector<std::string>{WIPORA_HOME_PAGE});
    EXPECT_FALSE(Window().closed);
    // The button neither closes the dialog nor changes the settings written at opening.
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
}

struct Hovered {
    C control;
    const char* status; // nullptr: the control has no mouse-move handler
};

std::ostream& operator<<(std::ostream& out, const Hovered& c) { return out << "control " << static_cast<int>(c.control); }

class OptionStatusText : public OptionDialog, public ::testing::WithParamInterface<Hovered> {};

TEST_P(OptionStatusText, FollowsThePointer)
{
    Open();
    // Start from a text that none of the controls sets, so that one leaving it alone shows.
    Window().DragSlider(3);
    Window().Hover(GetParam().control);
    // For a control without a handler the slider's text must still be there.
    EXPECT_EQ(Window().statusText, GetParam().status ? GetParam().status : PowerStatus);
}

INSTANTIATE_TEST_SUITE_P(Controls, OptionStatusText,
                         ::testing::Values(Hovered{C::SpeedButton1, "　上から下へ順にワイポラをします."},
                                           Hovered{C::SpeedButton2, "　ランダムな位置でワイポラをします."},
                                           Hovered{C::SpeedButton3, "　ゆっくりワイポラをします."},
                                           Hovered{C::SpeedButton4, "　急いでワイポラをします."},
                                           Hovered{C::Button1, "　設定を保存して終了します."},
                                           Hovered{C::Button2, "　設定を保存しないで終了します."}, Hovered{C::imgDisp, OpeningStatus},
                                           Hovered{C::SpeedButton5, "　ホームページを開きます."}, Hovered{C::GroupBox1, nullptr},
                                           Hovered{C::GroupBox3, nullptr}, Hovered{C::TrackBar1, nullptr}, Hovered{C::StaticText1, nullptr},
                                           Hovered{C::Label1, nullptr}, Hovered{C::Label7, nullptr}, Hovered{C::StatusBar1, nullptr},
                                           Hovered{C::CheckBox1, nullptr}));

struct Unreadable {
    const char* name;
    std::string file;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const Unreadable& c) { return out << c.name; }

class OptionUnreadable : public OptionDialog, public ::testing::WithParamInterface<Unreadable> {};

// One bad value discards the whole reading: the first file holds a valid SPEED of 0 ahead of the
// bad power, yet SpeedButton4 is shown. The box is unchecked here, unlike after a missing file,
// where it is checked.
TEST_P(OptionUnreadable, ShowsTheErrorThenTheDesignedStatesAndKeepsTheFile)
{
    Open(GetParam().file);
    EXPECT_EQ(platform_.errors, std::vector<std::string>{GetParam().error});
    ExpectShown({C::SpeedButton1, C::SpeedButton4}, 7, false, OpeningStatus);
    // After a failed reading the opening writes nothing, so the user's file stays byte for byte
    // until OK.
    EXPECT_EQ(Written(), GetParam().file);
    // The dialog holds what it shows, so OK saves exactly that.
    Window().Click(C::Button1);
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 0));
}

INSTANTIATE_TEST_SUITE_P(Files, OptionUnreadable,
                         ::testing::Values(Unreadable{"PowerNoNumber", "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n", "'x' は整数ではありません."},
                                           Unreadable{"KeyOnTheLastLine", "[POWER]\r\n3\r\n[ROGO]",
                                                      "リストのインデックスが範囲を超えています (3)."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionDialog, AFailedSaveAfterOkIsShownAndTheDialogStaysOpen)
{
    Open();
    Window().Click(C::SpeedButton2);
    // Below a file no folder and no file can be made.
    platform_.settingsPath = File() / "Wipora.ini";
    Window().Click(C::Button1);
    EXPECT_EQ(platform_.errors, std::vector<std::string>{"ファイル " + files::DisplayName(File() / "Wipora.ini") + " を作成できません."});
    EXPECT_FALSE(Window().closed);
    // The failed save leaves the earlier file alone.
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));

    // The path is taken anew at each save, so correcting it is enough. The click made before the
    // failure is still held and is saved now.
    platform_.settingsPath = File();
    Window().Click(C::Button1);
    EXPECT_TRUE(Window().closed);
    EXPECT_EQ(Written(), FileOf(1, 1, 7, 1));
}

TEST_F(OptionDialog, AFolderThatCannotHoldTheFileStillOpensTheDialog)
{
    // A folder in the file's place counts as no file when reading, so the defaults appear with the
    // box checked, and only the writing reports an error.
    std::filesystem::create_directory(File());
    Open();
    EXPECT_EQ(platform_.errors, std::vector<std::string>{"ファイル " + files::DisplayName(File()) + " を作成できません."});
    ExpectShown({C::SpeedButton1, C::SpeedButton4}, 7, true, OpeningStatus);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

// The 89 x 153 frame k of the strip, starting at column 89 k.
Surface FrameOf(const Surface& strip, int k)
{
    Surface frame(89, 153);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) frame.SetPixel(x, y, strip.Pixel(89 * k + x, y));
    return frame;
}

bool SamePixels(const Surface& a, const Surface& b)
{
    // The sizes are compared first because the loop reads a's width from b's rows.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

// The strip holds 1424 / 89 = 16 frames. 34 ticks go through it twice and then show frames 0 and 1
// again, so the wrap is crossed two times.
TEST_F(OptionDialog, TheAnimationShowsTheFramesInTurnAndWraps)
{
    const Surface strip = testing::NumberedPicture(1424, 153);
    Open();
    // The reference is kept over all ticks, so each frame has to be drawn into this same surface.
    const Surface& imgDisp = *Window().images.at(C::imgDisp);
    ASSERT_TRUE(SamePixels(*Window().images.at(C::imgAnim), strip));
    EXPECT_EQ(imgDisp.Width(), 0) << "blank until the first tick";
    EXPECT_EQ(Window().repaints[C::imgDisp], 0);
    for (int tick = 0; tick < 34; ++tick) {
        Window().Tick();
        ASSERT_TRUE(SamePixels(imgDisp, FrameOf(strip, tick % 16))) << "tick " << tick;
        // Exactly one repaint is asked for per tick.
        EXPECT_EQ(Window().repaints[C::imgDisp], tick + 1);
    }
}

TEST_F(OptionDialog, AStripSmallerThanItsFramesIsShownAsFarAsItGoes)
{
    const Surface strip = testing::NumberedPicture(100, 40);
    // The picture has to be replaced before Open, since the form loads it when it is made.
    platform_.pictures["ANIM"] = testing::EncodeDib(strip);
    Open();
    const Surface& imgDisp = *Window().images.at(C::imgDisp);
    // Frame 1 starts at column 89 and has 11 columns left of the 100; from frame 2 on, at column
    // 178, nothing is left. The 17th tick is back at frame 0, after the frames that lie outside
    // were all passed without an error.
    for (int tick = 0; tick < 17; ++tick) Window().Tick();
    EXPECT_TRUE(platform_.errors.empty());
    ASSERT_EQ(imgDisp.Width(), 89);
    // The last strip pixel frame 0 can show, in row 39. The row below lies past the strip and must
    // be 0, while the frame keeps its full width of 89.
    EXPECT_EQ(imgDisp.Pixel(88, 39), strip.Pixel(88, 39));
    EXPECT_EQ(imgDisp.Pixel(0, 40), 0u);
}

} // namespace
} // namespace wipora
