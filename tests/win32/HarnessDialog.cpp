// The harness's settings-dialog part (HarnessDialog.h).
#include "HarnessDialog.h"

#include <commctrl.h>

namespace wipora::win32test {
namespace {

// Where the frame's close button is: the point the window reports as HTCLOSE.
std::optional<POINT> CloseButton(HWND window)
{
    // WindowRect's right edge lies just outside the frame, so the scan starts at right - 1 and
    // covers the 59 columns to right - 59 in each of the top 40 rows. WM_NCHITTEST takes screen
    // coordinates, so the point found can be clicked as it is. An unanswered probe gives 0, which
    // is HTNOWHERE, and the search goes on.
    const RECT frame = WindowRect(window);
    for (int y = frame.top; y < frame.top + 40; ++y)
        for (int x = frame.right - 1; x > frame.right - 60; --x)
            if (Ask(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return POINT{x, y};
    return std::nullopt;
}

bool Visible(HWND window) { return window && IsWindowVisible(window); }

} // namespace

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stays 0 when the call times out, so callers cannot tell silence from a real 0: Down then
    // reads as unchecked and Position as 0.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result);
    return static_cast<LRESULT>(result);
}

HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set first. After a failure the zeroed structure
    // gives a null focus.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

Win32DialogDriver::~Win32DialogDriver()
{
    // The folder goes with the program, and a read-only file would stay in it.
    if (unwritable_) MakeTheFileWritable();
}

void Win32DialogDriver::Prepare(const std::optional<std::string>& settings)
{
    // The pointer must be out of the way before any window appears. A pointer that does not arrive
    // is recorded as a failure, but the program is still prepared.
    MoveMouse(AwayFromTheDialog);
    EXPECT_TRUE(waiting::WaitUntil([] {
        POINT pointer{};
        return GetCursorPos(&pointer) && pointer.x == AwayFromTheDialog.x && pointer.y == AwayFromTheDialog.y;
    })) << "the pointer did not move away";
    program_ = std::make_unique<ScrProcess>(settings);
}

void Win32DialogDriver::Start() { program_->Start(L"/c"); }

bool Win32DialogDriver::WaitForDialog()
{
    // Assigned even when the wait fails, so dialog_ is null afterwards rather than an older
    // handle.
    dialog_ = WaitForVisibleWindow(program_->Id(), DialogClass);
    return dialog_ != nullptr;
}

::testing::AssertionResult Win32DialogDriver::Open(const std::optional<std::string>& settings)
{
    // Ends with either window showing. When a box comes first, dialog_ stays null and AnswerBox
    // fetches the dialog once the box is answered.
    Prepare(settings);
    Start();
    // A failed read shows its box before the dialog.
    const bool shown = waiting::WaitUntil([&] {
        HWND dialog = FindTopLevelWindow(program_->Id(), DialogClass);
        // A form can exist before it is shown, so the handle is kept only once the window is
        // visible.
        if (Visible(dialog)) dialog_ = dialog;
        return dialog_ || Visible(FindTopLevelWindow(program_->Id(), L"#32770"));
    });
    if (!shown) return ::testing::AssertionFailure() << "neither the dialog nor a box shows";
    return ::testing::AssertionSuccess();
}

// The qualified name reaches the free function, which this member would otherwise hide.
void Win32DialogDriver::Click(std::string_view control) { win32test::Click(Centre(WindowRect(Control(control)))); }

// Clicks on the slider's channel beside the thumb move it one step a click.
void Win32DialogDriver::SlideTo(int position)
{
    HWND slider = Control("TrackBar1");
    const RECT track = WindowRect(slider);
    // From 3 to 5, two clicks near the right end give 4 and then 5, and the loop stops. After 12
    // clicks it gives up without a failure, so the caller has to check Position.
    for (int i = 0; i < 12 && Ask(slider, TBM_GETPOS) != position; ++i) {
        const LRESULT before = Ask(slider, TBM_GETPOS);
        win32test::Click({before < position ? track.right - 12 : track.left + 12, track.top + 10});
        // Without this wait the next round could read the old position and click once too often.
        waiting::WaitUntil([&] { return Ask(slider, TBM_GETPOS) != before; });
    }
}

void Win32DialogDriver::PressEscape() { PressKey(VK_ESCAPE); }
void Win32DialogDriver::PressTab() { PressKey(VK_TAB); }

void Win32DialogDriver::CloseWithTheFrameButton()
{
    const auto close = CloseButton(dialog_);
    if (!close) {
        ADD_FAILURE() << "no close button on the frame";
        return;
    }
    win32test::Click(*close);
}

void Win32DialogDriver::MovePointerTo(int x, int y) { MoveMouse({x, y}); }

bool Win32DialogDriver::Down(std::string_view control) { return Ask(Control(control), BM_GETCHECK) == BST_CHECKED; }
int Win32DialogDriver::Position() { return static_cast<int>(Ask(Control("TrackBar1"), TBM_GETPOS)); }
std::string Win32DialogDriver::Text(std::string_view control) { return Utf8(ControlText(Control(control))); }

bool Win32DialogDriver::Focused(std::string_view control)
{
    // The focus within the dialog's thread does not tell which program receives the keys, so the
    // dialog must also be the foreground window.
    return GetForegroundWindow() == dialog_ && FocusOf(dialog_) == Control(control);
}

Rect Win32DialogDriver::OnScreen(std::string_view control) { return AsRect(WindowRect(Control(control))); }
Surface Win32DialogDriver::ShownIn(std::string_view control) { return CaptureScreen(ClientRectOnScreen(Control(control))); }

Surface Win32DialogDriver::ProgramPicture(std::string_view name)
{
    return win32test::ProgramPicture(program_->Folder() / L"Wipora.scr", Wide(name).c_str());
}

std::optional<std::string> Win32DialogDriver::SettingsFile() { return program_->SettingsBytes(); }

std::string Win32DialogDriver::MakeTheFileUnwritable()
{
    // The program keeps its settings in a file made read-only, and cannot replace it.
    EXPECT_TRUE(SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
    // Tells the destructor to restore the file. Its body runs while program_ still exists, so the
    // path can still be asked for.
    unwritable_ = true;
    return Utf8(program_->SettingsPath().wstring());
}

void Win32DialogDriver::MakeTheFileWritable()
{
    SetFileAttributesW(program_->SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    unwritable_ = false;
}

std::optional<testing::SeenBox> Win32DialogDriver::AnswerBox()
{
    const auto box = WaitForMessageBox(program_->Id());
    if (!box) return std::nullopt;
    // Everything is read before OK is pressed, because the controls go with the box. Only the
    // error icon counts as an error; a warning, an unknown icon or none gives false.
    testing::SeenBox seen{Utf8(box->Caption()), Utf8(box->Text()), box->Icon() == BoxIcon::Error};
    box->PressOk();
    // The box of a failed read comes before the dialog.
    if (!dialog_) WaitForDialog();
    return seen;
}

bool Win32DialogDriver::BoxPending() { return Visible(FindTopLevelWindow(program_->Id(), L"#32770")); }

bool Win32DialogDriver::Closed() { return program_->WaitForExit() == std::optional<DWORD>(0); }

bool Win32DialogDriver::StaysOpen()
{
    // Other windows get time to close, but in the end the dialog must be the only visible one and
    // the process still running. Without a dialog the answer is false at once.
    return dialog_ && waiting::WaitUntil([&] { return VisibleTopLevelWindows(program_->Id()) == std::vector<HWND>{dialog_}; }) &&
           program_->Running();
}

bool Win32DialogDriver::WaitUntil(const std::function<bool()>& condition, waiting::Milliseconds timeout)
{
    // Unqualified, this would call the member itself without end.
    return waiting::WaitUntil(condition, timeout);
}

void Win32DialogDriver::Pass(waiting::Milliseconds time) { Sleep(static_cast<DWORD>(time.count())); }
void Win32DialogDriver::Quietly() { Pass(QuietWait); }

} // namespace wipora::win32test
