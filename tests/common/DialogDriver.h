#pragma once
// What the shared scenarios of the settings dialog do to it and read back, on either system: each
// system's dialog tests implement it over their own harness (the GTK widgets in process on
// Linux, the real Wipora.scr seen from outside under Wine). Controls go by the form's names for
// them, which both systems give their controls; texts are UTF-8.
#include "Waiting.h"
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wipora::testing {

// A message box as it was shown, before it was answered with OK.
struct SeenBox {
    std::string title;
    std::string text;
    bool error = false; // shown as an error (its icon or its kind)
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;

    // Starts the dialog over the settings file (none: there is no file), with the pointer out of
    // its way; returns once the dialog or a message box of its opening is shown.
    virtual ::testing::AssertionResult Open(const std::optional<std::string>& settings) = 0;

    // What a user does: a click on a button, the slider moved, a key, the frame's close button,
    // the pointer moved to a point of the screen.
    virtual void Click(std::string_view control) = 0;
    virtual void SlideTo(int position) = 0;
    virtual void PressEscape() = 0;
    virtual void PressTab() = 0;
    virtual void CloseWithTheFrameButton() = 0;
    virtual void MovePointerTo(int x, int y) = 0;

    // What the dialog shows: whether a speed button is down or the check box checked, the
    // slider's position, a control's text, whether a control has the focus, where a control lies
    // on the screen (in the pointer's coordinates), the pixels inside it, and a picture the
    // program carries.
    virtual bool Down(std::string_view control) = 0;
    virtual int Position() = 0;
    virtual std::string Text(std::string_view control) = 0;
    virtual bool Focused(std::string_view control) = 0;
    virtual Rect OnScreen(std::string_view control) = 0;
    virtual Surface ShownIn(std::string_view control) = 0;
    virtual Surface ProgramPicture(std::string_view name) = 0;

    // The settings file's bytes; nullopt when there is none.
    virtual std::optional<std::string> SettingsFile() = 0;
    // Makes the settings file one that cannot be saved; returns the path the save is refused at,
    // as the program names it.
    virtual std::string MakeTheFileUnwritable() = 0;
    virtual void MakeTheFileWritable() = 0;

    // The message box the program shows now, answered with OK; nullopt when none came.
    virtual std::optional<SeenBox> AnswerBox() = 0;
    // Whether a box was shown that AnswerBox did not take.
    virtual bool BoxPending() = 0;

    // The dialog closed and its program's loop ended by itself (on Windows: the program exited
    // with 0).
    virtual bool Closed() = 0;
    // The dialog is still the program's only window, open.
    virtual bool StaysOpen() = 0;

    // Waits, letting the program run, until the condition holds or the time is up.
    virtual bool WaitUntil(const std::function<bool()>& condition, waiting::Milliseconds timeout = waiting::PromptWait) = 0;
    // Lets the program run for a while: long enough, with Quietly, for it to show a change it
    // would make.
    virtual void Pass(waiting::Milliseconds time) = 0;
    virtual void Quietly() = 0;
};

// Each system's dialog test program defines it: its own driver, for the shared scenarios.
std::unique_ptr<DialogDriver> MakeDialogDriver();

} // namespace wipora::testing
