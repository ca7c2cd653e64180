// The dialog controls' shared behaviour, over a window that logs what it is asked to show and a
// form that logs what it is told, both in one log, so that the order shows too.
#include "options/OptionControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace wipora {
namespace {

using C = OptionControl;
using Log = std::vector<std::string>;

// The order matters: SpeedButtonName takes a button's number from its place here.
constexpr std::array SpeedButtons{C::SpeedButton1, C::SpeedButton2, C::SpeedButton3, C::SpeedButton4, C::SpeedButton5};

// Gives the index plus one, so SpeedButton3 at index 2 becomes "SpeedButton3". A control that is
// not in the array would come out as "SpeedButton6", so pass speed buttons only.
std::string SpeedButtonName(C button)
{
    return "SpeedButton" + std::to_string(std::find(SpeedButtons.begin(), SpeedButtons.end(), button) - SpeedButtons.begin() + 1);
}

// Logs every event, and throws from it once told to fail.
class LoggingEvents final : public OptionWindowEvents {
public:
    // Keeps a reference to the log that the controls also write to, so the log must outlive this
    // object.
    explicit LoggingEvents(Log& log) : log_(log) {}

    void SpeedButton1Click() override { Record("SpeedButton1Click"); }
    void SpeedButton2Click() override { Record("SpeedButton2Click"); }
    void SpeedButton3Click() override { Record("SpeedButton3Click"); }
    void SpeedButton4Click() override { Record("SpeedButton4Click"); }
    void SpeedButton5Click() override { Record("SpeedButton5Click"); }
    void TrackBar1Change(int position) override { Record("TrackBar1Change " + std::to_string(position)); }
    void CheckBox1Click(bool checked) override { Record(checked ? "CheckBox1Click 1" : "CheckBox1Click 0"); }
    void Button1Click() override { Record("Button1Click"); }
    void Button2Click() override { Record("Button2Click"); }
    void Timer1Timer() override { Record("Timer1Timer"); }
    void SpeedButton1MouseMove() override { Record("SpeedButton1MouseMove"); }
    void SpeedButton2MouseMove() override { Record("SpeedButton2MouseMove"); }
    void SpeedButton3MouseMove() override { Record("SpeedButton3MouseMove"); }
    void SpeedButton4MouseMove() override { Record("SpeedButton4MouseMove"); }
    void SpeedButton5MouseMove() override { Record("SpeedButton5MouseMove"); }
    void Button1MouseMove() override { Record("Button1MouseMove"); }
    void Button2MouseMove() override { Record("Button2MouseMove"); }
    void imgDispMouseMove() override { Record("imgDispMouseMove"); }

    // Tests set this after the fixture is built; until then events are only logged.
    bool failing = false;

private:
    // The event is logged before the throw, so a failing handler still leaves its entry, and the
    // exception carries the same text for the error box to show.
    void Record(const std::string& event)
    {
        log_.push_back(event);
        if (failing) throw std::runtime_error(event);
    }
    Log& log_;
};

class RecordingErrorBox final : public ErrorBox {
public:
    // Copies the text into a string, as a view may not stay valid after the call.
    void ShowError(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// The shared behaviour with the user's actions made public; only the state hooks take part.
class LoggingControls final : public OptionControls {
public:
    // The log must be the one the events write to, or the order between showing and reporting is
    // lost.
    LoggingControls(ErrorBox& errors, OptionWindowEvents& events, Log& log) : OptionControls(errors, events), log_(log) {}

    using OptionControls::Clicked;
    using OptionControls::EscapePressed;
    using OptionControls::PointerOver;
    using OptionControls::SliderMoved;
    using OptionControls::TimerTicked;

    // Asks the shared code for each button's state instead of reading the log, so a state that was
    // shown but not kept, or kept but not shown, makes a case fail.
    std::set<C> DownButtons() const
    {
        std::set<C> down;
        for (C button : SpeedButtons)
            if (Down(button)) down.insert(button);
        return down;
    }

    // These hooks log nothing, so a case cannot tell whether the shared code called them.
    void Show() override {}
    void Close() override {}
    void SetStaticText(std::string_view) override {}
    void SetStatusText(std::string_view) override {}
    void SetImage(C, const Surface&) override {}
    void Repaint(C) override {}
    void SetTimer(int) override {}
    void OpenWebAddress(std::string_view) override {}

private:
    // The entries start with "show" to set them apart from the events, which are logged under
    // their handler's name.
    void ShowDown(C button, bool down) override { log_.push_back("show " + SpeedButtonName(button) + (down ? " down" : " up")); }
    void ShowTrackBarPosition(int position) override { log_.push_back("show TrackBar1 " + std::to_string(position)); }
    void ShowChecked(bool checked) override { log_.push_back(checked ? "show CheckBox1 1" : "show CheckBox1 0"); }

    Log& log_;
};

class OptionControlsFixture : public ::testing::Test {
protected:
    // Members are built in this order: the log comes first because the events and the controls
    // refer to it, and the controls come last because they take all the others.
    Log log_;
    LoggingEvents events_{log_};
    RecordingErrorBox errors_;
    LoggingControls controls_{errors_, events_, log_};
};

// One rule: the action to run on fresh controls, then the log and the state it must leave. An
// action may make several calls, whose entries all land in the one log.
struct Case {
    const char* name;
    std::function<void(LoggingControls&)> act;
    Log log; // what was shown and reported, in order
    // The state afterwards.
    std::set<C> down;
    int position;
    bool checked;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class OptionControlsCase : public OptionControlsFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(OptionControlsCase, ShowsAndReports)
{
    GetParam().act(controls_);
    EXPECT_EQ(log_, GetParam().log);
    EXPECT_EQ(controls_.DownButtons(), GetParam().down);
    EXPECT_EQ(controls_.TrackBarPosition(), GetParam().position);
    EXPECT_EQ(controls_.Checked(), GetParam().checked);
    // An exception from a user's action ends in the error box and does not reach the test, so
    // without this check it could pass unnoticed.
    EXPECT_TRUE(errors_.shown.empty());
}

// SpeedButton1 and 2 form one group, 3 and 4 another, each with one button down. SpeedButton5
// belongs to neither and never stays down.
const std::set<C> Designed{C::SpeedButton1, C::SpeedButton4};

// The setters and the user's actions follow different rules. SetDown shows the buttons without
// reporting a click, while the slider and check box setters report, but only on a change. A click
// on a speed button reports each time, even if the button is already down. Whatever is shown comes
// before the report, so a handler runs with the new state in place.
INSTANTIATE_TEST_SUITE_P(
    Rules, OptionControlsCase,
    ::testing::Values(
        Case{"StartAsDesigned", [](auto&) {}, {}, Designed, 7, false},

        // The form's setters.
        Case{"SetDownRaisesThePartnerAndLeavesTheOtherGroup",
             [](auto& c) {
                 // Each call shows its whole group in button order, whichever button goes down: 1
                 // up then 2 down, but 3 down then 4 up.
                 c.SetDown(C::SpeedButton2);
                 c.SetDown(C::SpeedButton3);
             },
             {"show SpeedButton1 up", "show SpeedButton2 down", "show SpeedButton3 down", "show SpeedButton4 up"},
             {C::SpeedButton2, C::SpeedButton3},
             7,
             false},
        Case{"SetTrackBarPositionReportsAChange",
             [](auto& c) { c.SetTrackBarPosition(3); },
             {"show TrackBar1 3", "TrackBar1Change 3"},
             Designed,
             3,
             false},
        Case{"SetTrackBarPositionReportsNoSamePosition", [](auto& c) { c.SetTrackBarPosition(7); }, {}, Designed, 7, false},
        Case{"SetTrackBarPositionClampsBelow",
             [](auto& c) { c.SetTrackBarPosition(-4); },
             {"show TrackBar1 0", "TrackBar1Change 0"},
             Designed,
             0,
             false},
        Case{"SetTrackBarPositionClampsAboveThenSeesNoChange",
             [](auto& c) {
                 // 25 is cut to 10, a change from 7, so it is shown and reported. 11 is cut to 10
                 // as well, which is now the current position, so the second call does nothing.
                 c.SetTrackBarPosition(25);
                 c.SetTrackBarPosition(11);
             },
             {"show TrackBar1 10", "TrackBar1Change 10"},
             Designed,
             10,
             false},
        Case{"SetCheckedReportsOnlyAChange",
             [](auto& c) {
                 // The box starts unchecked, so only the middle call changes it.
                 c.SetChecked(false);
                 c.SetChecked(true);
                 c.SetChecked(true);
             },
             {"show CheckBox1 1", "CheckBox1Click 1"},
             Designed,
             7,
             true},

        // The user's clicks.
        Case{"ClickedSpeedButtonGoesDownAndItsPartnerUp",
             [](auto& c) { c.Clicked(C::SpeedButton2); },
             {"show SpeedButton1 up", "show SpeedButton2 down", "SpeedButton2Click"},
             {C::SpeedButton2, C::SpeedButton4},
             7,
             false},
        Case{"ClickedSpeedButtonThatIsDownStaysDown",
             [](auto& c) { c.Clicked(C::SpeedButton4); },
             {"show SpeedButton3 up", "show SpeedButton4 down", "SpeedButton4Click"},
             Designed,
             7,
             false},
        Case{"ClickedUngroupedSpeedButtonStaysUp", [](auto& c) { c.Clicked(C::SpeedButton5); }, {"SpeedButton5Click"}, Designed, 7, false},
        Case{"ClickedButtons",
             [](auto& c) {
                 c.Clicked(C::Button1);
                 c.Clicked(C::Button2);
             },
             {"Button1Click", "Button2Click"},
             Designed,
             7,
             false},
        Case{"ClickedCheckBoxToggles",
             [](auto& c) {
                 // Each click flips the kept state, shows it and reports the new value, so two
                 // clicks end where they began.
                 c.Clicked(C::CheckBox1);
                 c.Clicked(C::CheckBox1);
             },
             {"show CheckBox1 1", "CheckBox1Click 1", "show CheckBox1 0", "CheckBox1Click 0"},
             Designed,
             7,
             false},
        Case{"ClickedControlsWithoutAHandlerDoNothing",
             [](auto& c) {
                 // The track bar is among these because its moves arrive through SliderMoved, not
                 // as clicks.
                 for (C control : {C::imgDisp, C::GroupBox1, C::TrackBar1, C::Label1, C::StatusBar1}) c.Clicked(control);
             },
             {},
             Designed,
             7,
             false},

        // The user's other actions.
        Case{"SliderMovedIsReportedNotShownAndKept",
             [](auto& c) {
                 // Nothing is shown, since the user has already moved the slider. A repeated
                 // position is reported again, unlike with the setter. The last call adds no entry
                 // because the moves have already changed the kept position from 7 to 4.
                 c.SliderMoved(4);
                 c.SliderMoved(4);
                 c.SetTrackBarPosition(4);
             },
             {"TrackBar1Change 4", "TrackBar1Change 4"},
             Designed,
             4,
             false},
        Case{"PointerOverRunsTheDesignedHandlers",
             [](auto& c) {
                 for (C control : {C::SpeedButton1, C::SpeedButton2, C::SpeedButton3, C::SpeedButton4, C::SpeedButton5, C::Button1,
                                   C::Button2, C::imgDisp})
                     c.PointerOver(control);
             },
             {"SpeedButton1MouseMove", "SpeedButton2MouseMove", "SpeedButton3MouseMove", "SpeedButton4MouseMove", "SpeedButton5MouseMove",
              "Button1MouseMove", "Button2MouseMove", "imgDispMouseMove"},
             Designed,
             7,
             false},
        Case{"PointerOverControlsWithoutAHandlerDoesNothing",
             [](auto& c) {
                 // The track bar and the check box report other actions, but have no handler for
                 // the pointer.
                 for (C control : {C::GroupBox2, C::TrackBar1, C::StaticText1, C::Label6, C::StatusBar1, C::CheckBox1, C::imgAnim})
                     c.PointerOver(control);
             },
             {},
             Designed,
             7,
             false},
        Case{"EscapeIsCancel", [](auto& c) { c.EscapePressed(); }, {"Button2Click"}, Designed, 7, false},
        Case{"TimerTicks",
             [](auto& c) {
                 // Ticks are passed on one by one, with no timer started first.
                 c.TimerTicked();
                 c.TimerTicked();
             },
             {"Timer1Timer", "Timer1Timer"},
             Designed,
             7,
             false}),
    [](const auto& info) { return std::string(info.param.name); });

// An action whose handler throws, and the text the error box must then show.
struct Failure {
    const char* name;
    std::function<void(LoggingControls&)> act;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const Failure& c) { return out << c.name; }

class OptionControlsFailure : public OptionControlsFixture, public ::testing::WithParamInterface<Failure> {};

TEST_P(OptionControlsFailure, OfAUsersActionIsShownInTheErrorBox)
{
    // Must be set before the action, which then has to return normally: an exception escaping it
    // would fail the test.
    events_.failing = true;
    GetParam().act(controls_);
    EXPECT_EQ(errors_.shown, std::vector<std::string>{GetParam().error});
}

// The expected text is what Record threw with a full stop added: a click on SpeedButton2 throws
// "SpeedButton2Click" and shows "SpeedButton2Click.". The check box is toggled before its handler
// fails, hence the 1.
INSTANTIATE_TEST_SUITE_P(Actions, OptionControlsFailure,
                         ::testing::Values(Failure{"Click", [](auto& c) { c.Clicked(C::SpeedButton2); }, "SpeedButton2Click."},
                                           Failure{"CheckBoxClick", [](auto& c) { c.Clicked(C::CheckBox1); }, "CheckBox1Click 1."},
                                           Failure{"SliderMove", [](auto& c) { c.SliderMoved(2); }, "TrackBar1Change 2."},
                                           Failure{"PointerOver", [](auto& c) { c.PointerOver(C::imgDisp); }, "imgDispMouseMove."},
                                           Failure{"Escape", [](auto& c) { c.EscapePressed(); }, "Button2Click."},
                                           Failure{"Tick", [](auto& c) { c.TimerTicked(); }, "Timer1Timer."}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form changes a control from within a handler of its own, whose Dispatch shows the failure.
TEST_F(OptionControlsFixture, FailureOfASettersReportReachesItsCallerAfterTheChangeIsShown)
{
    // Setters let the exception through, unlike the user's actions, so the error box stays empty.
    events_.failing = true;
    EXPECT_THROW(controls_.SetTrackBarPosition(3), std::runtime_error);
    EXPECT_THROW(controls_.SetChecked(true), std::runtime_error);
    EXPECT_EQ(log_, (Log{"show TrackBar1 3", "TrackBar1Change 3", "show CheckBox1 1", "CheckBox1Click 1"}));
    EXPECT_TRUE(errors_.shown.empty());
    // The change is not undone when the report fails: the position and the check mark keep the
    // values already shown, so window and state still agree.
    EXPECT_EQ(controls_.TrackBarPosition(), 3);
    EXPECT_TRUE(controls_.Checked());
}

} // namespace
} // namespace wipora
