#pragma once
// Inside the harness: the settings dialog of a fresh Wipora.scr seen from outside, for the shared
// scenarios (DialogDriver) and the dialog's own tests. Each driver starts its own copy of the
// program in a folder of its own (ScrProcess), with the pointer out of the dialog's way; the
// controls are found by the ids the program documents and driven with real input; message
// boxes are read from their controls and answered with OK.
#include "../common/DialogDriver.h"
#include "DialogLayout.h"
#include "Harness.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wipora::win32test {

inline constexpr std::wstring_view DialogClass = L"TfrmOption";
// A point off the centred dialog. (Under Wine a move to 0, 0 leaves the pointer where it was.)
inline constexpr POINT AwayFromTheDialog{5, 5};

// A message to a window of another process; 0 when it is not answered within 2 s.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The control that has the focus in the window's thread.
HWND FocusOf(HWND window);

class Win32DialogDriver : public testing::DialogDriver {
public:
    Win32DialogDriver() = default;
    ~Win32DialogDriver() override;
    Win32DialogDriver(const Win32DialogDriver&) = delete;
    Win32DialogDriver& operator=(const Win32DialogDriver&) = delete;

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

    // For the dialog's own tests: Open in its parts. The program in its folder, not started
    // yet, and the pointer out of its way; then the program started as the host asks for the
    // dialog (/c); then its dialog waited for (false when it does not show).
    void Prepare(const std::optional<std::string>& settings);
    void Start();
    bool WaitForDialog();
    ScrProcess& Program() const { return *program_; }
    HWND Dialog() const { return dialog_; }
    HWND Control(std::string_view name) const { return ChildById(dialog_, IdOf(name)); }

private:
    std::unique_ptr<ScrProcess> program_;
    HWND dialog_ = nullptr;
    bool unwritable_ = false;
};

} // namespace wipora::win32test
