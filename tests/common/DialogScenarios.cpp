// The dialog's shared cases (DialogCases.h) run over the system's DialogDriver: one test each,
// compiled into each system's dialog test program, which brings its driver.
#include "DialogCases.h"
#include "DialogDriver.h"
#include "ExpectedDialog.h"
#include "ExpectedMessages.h"
#include "Pictures.h"

#include <array>
#include <chrono>
#include <set>
#include <vector>

namespace wipora::testing {
namespace {

using namespace std::chrono_literals;
using expected::DialogCase;
using expected::DialogStep;
using expected::Outcome;
using expected::Shown;
using Step = DialogStep::Kind;

// ExpectShown and ShowsAll look at all four, so a Shown that names two buttons as down also
// demands that the other two are up.
constexpr std::array<std::string_view, 4> SpeedButtons{"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"};

bool IsDown(const Shown& shown, std::string_view button) { return shown.down[0] == button || shown.down[1] == button; }

// Makes the same comparisons as ExpectShown but records no failure, so it can be polled while the
// dialog is still changing. A check added to one belongs in the other too: ExpectShown would
// otherwise stop waiting before that value has settled.
bool ShowsAll(DialogDriver& dialog, const Shown& shown)
{
    for (std::string_view button : SpeedButtons)
        if (dialog.Down(button) != IsDown(shown, button)) return false;
    return dialog.Position() == shown.power && dialog.Text("StaticText1") == std::to_string(shown.power) &&
           dialog.Down("CheckBox1") == shown.checked && (!shown.status || dialog.Text("StatusBar1") == *shown.status);
}

// Once the dialog has caught up with the steps before, or the time is up.
void ExpectShown(DialogDriver& dialog, const Shown& shown)
{
    // The result is dropped because a timeout needs no report of its own: the expectations below
    // then fail one by one and show which value differs.
    dialog.WaitUntil([&] { return ShowsAll(dialog, shown); });
    for (std::string_view button : SpeedButtons) EXPECT_EQ(dialog.Down(button), IsDown(shown, button)) << button;
    EXPECT_EQ(dialog.Position(), shown.power);
    EXPECT_EQ(dialog.Text("StaticText1"), std::to_string(shown.power));
    EXPECT_EQ(dialog.Down("CheckBox1"), shown.checked);
    if (shown.status) {
        EXPECT_EQ(dialog.Text("StatusBar1"), *shown.status);
    }
}

void PointAt(DialogDriver& dialog, std::string_view control, const std::optional<std::string>& status)
{
    SCOPED_TRACE(control);
    // Read before the pointer moves, since a control without a status is judged by this text
    // staying. GroupBox1, for example, comes after SpeedButton1 in Hovers and must leave
    // SpeedButton1's text standing.
    const std::string before = dialog.Text("StatusBar1");
    const Rect area = dialog.OnScreen(control);
    // A group box is hollow: the pointer goes onto its caption row.
    if (control == "GroupBox1") dialog.MovePointerTo(area.x + 3, area.y + 6);
    else dialog.MovePointerTo(area.x + area.w / 2, area.y + area.h / 2);
    if (status) {
        EXPECT_TRUE(dialog.WaitUntil([&] { return dialog.Text("StatusBar1") == *status; })) << "shows " << dialog.Text("StatusBar1");
    } else {
        // There is no change to wait for here, so the program gets time to make a wrong one before
        // the text is compared.
        dialog.Quietly();
        EXPECT_EQ(dialog.Text("StatusBar1"), before);
    }
}

void ExpectFramesInTurn(DialogDriver& dialog)
{
    using expected::AnimationFrames, expected::AnimationFrameWidth, expected::AnimationFrameHeight;
    const Surface strip = dialog.ProgramPicture("ANIM");
    // The crops below take 16 frames of 89 pixels side by side, so the strip has to be exactly
    // 1424 pixels wide.
    ASSERT_EQ(strip.Width(), AnimationFrames * AnimationFrameWidth);
    ASSERT_EQ(strip.Height(), AnimationFrameHeight);
    std::array<Surface, AnimationFrames> frames;
    for (int k = 0; k < AnimationFrames; ++k)
        frames[k] = Crop(strip, {AnimationFrameWidth * k, 0, AnimationFrameWidth, AnimationFrameHeight});
    const Surface first = dialog.ShownIn("imgDisp");
    ASSERT_EQ(std::make_pair(first.Width(), first.Height()), std::make_pair(AnimationFrameWidth, AnimationFrameHeight));
    // The index of the strip frame that imgDisp shows now, or -1 when the picture equals none of
    // them.
    const auto frameShown = [&]() -> int {
        const Surface now = dialog.ShownIn("imgDisp");
        for (int k = 0; k < AnimationFrames; ++k)
            if (Equal(frames[k], now)) return k;
        return -1;
    };
    // 2.5 loops of 1.6 s: every frame, each followed by the next.
    std::vector<int> seen;
    const auto until = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < until) {
        const int k = frameShown();
        // Looks come about every 10 ms while a frame lasts about 100 ms, so repeats of the last
        // frame are dropped and seen holds only the changes. A look that matched no frame is
        // passed over.
        if (k >= 0 && (seen.empty() || seen.back() != k)) seen.push_back(k);
        dialog.Pass(10ms);
    }
    // Four seconds hold about 40 frame changes; asking for 32, two full loops, leaves room for a
    // slow start or slow looks.
    ASSERT_GE(seen.size(), 2u * AnimationFrames) << "frames seen: " << ::testing::PrintToString(seen);
    // The first frame seen may be any of them; from there each must be its predecessor plus one,
    // with 15 followed by 0.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % AnimationFrames) << "after " << seen[i - 1];
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(AnimationFrames));
}

class DialogScenario : public ::testing::TestWithParam<DialogCase> {
protected:
    void Do(const DialogStep& step)
    {
        switch (step.kind) {
        case Step::Click:
            dialog_->Click(step.control);
            break;
        case Step::SlideTo:
            dialog_->SlideTo(step.power);
            break;
        case Step::PressEscape:
            dialog_->PressEscape();
            break;
        case Step::PressTab:
            dialog_->PressTab();
            break;
        case Step::CloseWithTheFrameButton:
            dialog_->CloseWithTheFrameButton();
            break;
        case Step::PointAt:
            PointAt(*dialog_, step.control, step.text);
            break;
        case Step::MakeTheFileUnwritable:
            // Kept for a later ErrorBox step without a text, which builds the expected message
            // from this path; such a step therefore has to come after this one.
            unwritable_ = dialog_->MakeTheFileUnwritable();
            break;
        case Step::MakeTheFileWritable:
            dialog_->MakeTheFileWritable();
            break;
        case Step::Shows:
            ExpectShown(*dialog_, step.shown);
            break;
        case Step::FileIs:
            EXPECT_EQ(dialog_->SettingsFile(), step.text);
            break;
        case Step::ErrorBox: {
            const std::optional<SeenBox> box = dialog_->AnswerBox();
            // Has to end the step, as the lines below read the box's contents.
            ASSERT_TRUE(box) << "no message box";
            EXPECT_EQ(box->text, step.text ? *step.text : expected::CannotCreate(unwritable_));
            EXPECT_EQ(box->title, expected::ProgramTitle);
            EXPECT_TRUE(box->error);
            break;
        }
        case Step::StaysOpen:
            EXPECT_TRUE(dialog_->StaysOpen());
            break;
        case Step::Focused:
            EXPECT_TRUE(dialog_->WaitUntil([&] { return dialog_->Focused(step.control); })) << "not on " << step.control;
            break;
        case Step::ShowsTheFramesInTurn:
            ExpectFramesInTurn(*dialog_);
            break;
        }
    }

    std::unique_ptr<DialogDriver> dialog_ = MakeDialogDriver();
    std::string unwritable_;
};

TEST_P(DialogScenario, Runs)
{
    const DialogCase& scenario = GetParam();
    ASSERT_TRUE(dialog_->Open(scenario.settings));
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // A failed ASSERT only returns from the function it stands in, so this check is what ends
        // the case. After a failed EXPECT the remaining steps still run.
        ASSERT_NO_FATAL_FAILURE(Do(scenario.steps[i]));
    }
    if (scenario.outcome == Outcome::Closed) EXPECT_TRUE(dialog_->Closed()) << "the dialog did not close";
    else EXPECT_TRUE(dialog_->StaysOpen()) << "the dialog did not stay open alone";
    EXPECT_EQ(dialog_->SettingsFile(), scenario.file);
    // AnswerBox is called only by ErrorBox steps, so a box at any other point, the opening
    // included, is still pending here.
    EXPECT_FALSE(dialog_->BoxPending()) << "a message box came that no step expected";
}

// The case's name becomes part of the test's name, so each must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Shared, DialogScenario, ::testing::ValuesIn(expected::DialogCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora::testing
