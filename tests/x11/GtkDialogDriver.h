#pragma once
// The settings dialog on Linux, in process, for the shared scenarios (DialogDriver) and the GTK
// dialog's own tests: the real form over the real GTK backend on a display of its own
// (./isolated), with a settings folder of its own. The controls are found by their widget
// names and driven as GTK's own signals do, inside the program's own loop; the pointer moves
// for real; what the dialog shows and what the file holds is read back. Message boxes are
// answered with OK as they come, and what each showed is kept.
//
// Include options/TfrmOption.h before this: X's headers name mouse buttons Button1 and Button2,
// as the form names two of its controls.
#include "../common/DialogDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "backends/gtk/Toolkit.h"
#include "backends/x11/Platform.h"
#undef Button1
#undef Button2

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wipora {
class TfrmOption;
}

namespace wipora::x11 {

// Runs GTK's loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = waiting::PromptWait);
void Pump(std::chrono::milliseconds time);

// The visible top-level window that matches; nullptr when there is none.
GtkWidget* VisibleToplevel(const std::function<bool(GtkWidget*)>& match);
// The label inside a control: the first one, depth first.
std::string TextOf(GtkWidget* widget);

// What a message box showed, recorded as it is answered with OK.
struct ShownBox {
    std::string title;
    std::string text;
    GtkMessageType type = GTK_MESSAGE_OTHER;
};

// Answers every message box that appears while it lives, keeping what each showed.
class BoxAnswerer {
public:
    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    // The boxes answered and not taken yet, oldest first.
    const std::deque<ShownBox>& Seen() const { return seen_; }
    std::optional<ShownBox> Take();

private:
    static gboolean Poll(BoxAnswerer* self);
    std::deque<ShownBox> seen_;
    guint source_;
};

class GtkDialogDriver : public testing::DialogDriver {
public:
    GtkDialogDriver();
    ~GtkDialogDriver() override;

    ::testing::AssertionResult Open(const std::optional<std::string>& settings) override;
    void Click(std::string_view control) override;
    void SlideTo(int position) override;
    void PressEscape() override;
    void PressTab() override;
    void CloseWithTheFrameButton() override;
    void MovePointerTo(int x, int y) override;
    bool Down(std::string_view control) override;
    int Position() override;
    std::string Text(std::string_view control) override;
    bool Focused(std::string_view control) override;
    // In GTK's pixels: the screen's divided by the display's scale.
    Rect OnScreen(std::string_view control) override;
    Surface ShownIn(std::string_view control) override;
    Surface ProgramPicture(std::string_view name) override;
    std::optional<std::string> SettingsFile() override;
    std::string MakeTheFileUnwritable() override;
    void MakeTheFileWritable() override;
    std::optional<testing::SeenBox> AnswerBox() override;
    bool BoxPending() override;
    bool Closed() override;
    bool StaysOpen() override;
    bool WaitUntil(const std::function<bool()>& condition, waiting::Milliseconds timeout) override;
    void Pass(waiting::Milliseconds time) override;
    void Quietly() override;

    // For the GTK dialog's own tests.
    X11Platform& Platform() { return platform_; }
    GtkWidget* Window() const { return window_; }
    GtkWidget* Control(std::string_view name) const;
    // The pointer out of the dialog's way, so that no control shows it is under it.
    void PointerAway();

private:
    std::filesystem::path File() const;
    // Runs the action inside the program's loop, as a user's input is handled: the loop ends by
    // itself when the action closes the dialog, and is ended here once the dialog stays open.
    void Act(const std::function<void()>& action);

    testing::TempFolder folder_;
    gtk::GtkToolkit toolkit_;
    X11Platform platform_{toolkit_};
    std::optional<BoxAnswerer> answerer_;
    std::unique_ptr<TfrmOption> form_;
    GtkWidget* window_ = nullptr;
    bool loopEnded_ = false;
};

} // namespace wipora::x11
