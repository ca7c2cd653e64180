// The table of the dialog's shared cases (DialogCases.h). Each case is one start of the dialog,
// so a case goes on for as long as its start is worth: the case without a file also walks the
// pointer over every control, and the one with power 3 watches the animation.
// tests/common/CMakeLists.txt makes one test of each case from the names in this table.
#include "DialogCases.h"

#include "ExpectedDialog.h"
#include "ExpectedMessages.h"
#include "ExpectedSettings.h"

namespace wipora::expected {
namespace {

using Step = DialogStep::Kind;

DialogStep Click(std::string_view control) { return {.kind = Step::Click, .control = control}; }
DialogStep SlideTo(int power) { return {.kind = Step::SlideTo, .power = power}; }
DialogStep Shows(const Shown& shown) { return {.kind = Step::Shows, .shown = shown}; }
DialogStep FileIs(std::string bytes) { return {.kind = Step::FileIs, .text = std::move(bytes)}; }
DialogStep ErrorBox(std::optional<std::string> text) { return {.kind = Step::ErrorBox, .text = std::move(text)}; }
DialogStep Do(Step kind) { return {.kind = kind}; }

const Shown Defaults{{"SpeedButton1", "SpeedButton4"}, 7, true, OpeningStatus};

// The pointer over each control in turn, and the status it shows.
std::vector<DialogStep> PointerOverEachControl()
{
    std::vector<DialogStep> steps;
    for (const Hover& hover : Hovers)
        steps.push_back({.kind = Step::PointAt,
                         .control = hover.control,
                         .text = hover.status.empty() ? std::nullopt : std::optional<std::string>(hover.status)});
    return steps;
}

// Tab after tab from the first stop, round to it again.
std::vector<DialogStep> TabRound()
{
    std::vector<DialogStep> steps{{.kind = Step::Focused, .control = TabOrder.front()}};
    for (std::size_t i = 1; i <= TabOrder.size(); ++i) {
        steps.push_back(Do(Step::PressTab));
        steps.push_back({.kind = Step::Focused, .control = TabOrder[i % TabOrder.size()]});
    }
    return steps;
}

template <class... Parts>
std::vector<DialogStep> Joined(Parts&&... parts)
{
    std::vector<DialogStep> steps;
    (steps.insert(steps.end(), parts.begin(), parts.end()), ...);
    return steps;
}

// The three ways out without OK start from this file and make the same edits first.
constexpr std::string_view UnsavedStart = "junk\r\n[SPEED]\r\n0\r\n";
std::vector<DialogStep> EditedThenLeft(DialogStep leave)
{
    return {FileIs(FileOf(0, 0, 7, 1)),
            Shows({{"SpeedButton1", "SpeedButton3"}, 7, true, OpeningStatus}),
            Click("SpeedButton2"),
            Click("SpeedButton4"),
            SlideTo(9),
            Shows({{"SpeedButton2", "SpeedButton4"}, 9, true, PowerStatus}),
            leave};
}

} // namespace

const std::vector<DialogCase>& DialogCases()
{
    static const std::vector<DialogCase> cases{
        {.name = "OkWritesTheChosenValuesAndCloses",
         .settings = FileOf(0, 1, 7, 0),
         .steps = {FileIs(FileOf(0, 1, 7, 0)), Shows({{"SpeedButton1", "SpeedButton4"}, 7, false, OpeningStatus}),
                   Click("SpeedButton2"), // 任意
                   Click("SpeedButton3"), // 遅い
                   SlideTo(10), Shows({{"SpeedButton2", "SpeedButton3"}, 10, false, PowerStatus}),
                   FileIs(FileOf(0, 1, 7, 0)), // nothing is saved before OK
                   Click("Button1")},
         .outcome = Outcome::Closed,
         .file = "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n"},
        {.name = "CancelLeavesTheFileAsTheOpeningWroteIt",
         .settings = std::string(UnsavedStart),
         .steps = EditedThenLeft(Click("Button2")),
         .outcome = Outcome::Closed,
         .file = FileOf(0, 0, 7, 1)},
        {.name = "EscapeLeavesTheFileAsTheOpeningWroteIt",
         .settings = std::string(UnsavedStart),
         .steps = EditedThenLeft(Do(Step::PressEscape)),
         .outcome = Outcome::Closed,
         .file = FileOf(0, 0, 7, 1)},
        {.name = "TheCloseButtonLeavesTheFileAsTheOpeningWroteIt",
         .settings = std::string(UnsavedStart),
         .steps = EditedThenLeft(Do(Step::CloseWithTheFrameButton)),
         .outcome = Outcome::Closed,
         .file = FileOf(0, 0, 7, 1)},
        {.name = "WithoutAFileExplainsEachControlAndKeepsThePressedButtonsDown",
         .settings = std::nullopt,
         .steps = Joined(std::vector{FileIs(FileOf(0, 1, 7, 1)), Shows(Defaults)}, PointerOverEachControl(),
                         // Clicked again, the buttons that are down stay down and keep their values.
                         std::vector{Click("SpeedButton1"), Click("SpeedButton4"),
                                     Shows({{"SpeedButton1", "SpeedButton4"}, 7, true, std::nullopt}), Click("Button1")}),
         .outcome = Outcome::Closed,
         .file = FileOf(0, 1, 7, 1)},
        {.name = "PowerThreeShowsTheSliderTheNumberAndThePowerTextAndTheFramesInTurn",
         .settings = "[POWER]\r\n3\r\n",
         .steps = {Shows({{"SpeedButton1", "SpeedButton4"}, 3, true, PowerStatus}), FileIs(FileOf(0, 1, 3, 1)),
                   Do(Step::ShowsTheFramesInTurn)},
         .outcome = Outcome::Open,
         .file = FileOf(0, 1, 3, 1)},
        {.name = "TabsThroughTheControlsInTheDesignedOrder",
         .settings = std::nullopt,
         .steps = TabRound(),
         .outcome = Outcome::Open,
         .file = FileOf(0, 1, 7, 1)},
        // The read's error, then the controls in their designed states, and the file untouched.
        {.name = "AMalformedFileShowsTheErrorThenTheDesignedStatesAndStays",
         .settings = "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n",
         .steps = {ErrorBox(NotAnInteger("x")), Shows({{"SpeedButton1", "SpeedButton4"}, 7, false, OpeningStatus})},
         .outcome = Outcome::Open,
         .file = "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n"},
        {.name = "AFailedSaveIsReportedAndTheDialogStaysOpen",
         .settings = std::nullopt,
         .steps = {Click("SpeedButton2"), Do(Step::MakeTheFileUnwritable), Click("Button1"), ErrorBox(std::nullopt), Do(Step::StaysOpen),
                   FileIs(FileOf(0, 1, 7, 1)), Do(Step::MakeTheFileWritable), Click("Button1")},
         .outcome = Outcome::Closed,
         .file = FileOf(1, 1, 7, 1)},
    };
    return cases;
}

} // namespace wipora::expected
