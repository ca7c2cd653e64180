#pragma once
// The Windows-side helper of the end-to-end scenarios. It starts the real Wipora.scr in a folder
// of its own and watches it from outside, as a user or the screen-saver host would: its
// top-level windows and their classes, texts, rectangles and styles, the pixels on the screen,
// and its exit status. It drives the program with real input (SendInput moves the X pointer and
// reaches whatever lies under it) or with posted messages where exact coordinates matter, and it
// makes windows of its own: a known desktop picture, preview hosts, a stand-in saver window.
// The in-process backend tests read the screen through it too.
//
// Every wait polls for its condition and gives up after a timeout, so no scenario can hang.
#include "../common/Pictures.h"
#include "../common/Waiting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace wipora::win32test {

using namespace std::chrono_literals;
using waiting::Milliseconds;
using waiting::PromptWait;
using waiting::QuietWait;
using waiting::WaitUntil;

using testing::Crop;
using testing::DistinctPicture;
using testing::Drawn;
using testing::Equal;
using testing::Filled;
using testing::SamePixels;
using testing::SamePixelsWithin;
using testing::WipedOnce;

// ---------------------------------------------------------------------------------------------
// The program under test

// A copy of Wipora.scr (found beside this test program) in a fresh temporary folder, so that
// each scenario has a Wipora.ini of its own, and the process started from it. The destructor
// kills the process if it still runs and removes the folder.
class ScrProcess {
public:
    // Prepares the folder; with settings, writes them as Wipora.ini first, byte for byte.
    explicit ScrProcess(std::optional<std::string_view> settings = std::nullopt);
    ~ScrProcess();
    ScrProcess(const ScrProcess&) = delete;
    ScrProcess& operator=(const ScrProcess&) = delete;

    // Starts the program once. The arguments follow the quoted program path exactly as given
    // (quotes, blanks and length untouched); empty arguments give a bare command line.
    void Start(std::wstring_view arguments);

    DWORD Id() const { return processId_; }
    bool Running() const;
    // The exit status, or nullopt when the process still runs after the timeout.
    std::optional<DWORD> WaitForExit(Milliseconds timeout = PromptWait) const;
    // Ends the process at once (TerminateProcess) and waits until it is gone.
    void Kill();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SettingsPath() const { return folder_ / L"Wipora.ini"; }
    // The settings file's bytes, or nullopt when there is none.
    std::optional<std::string> SettingsBytes() const;

private:
    std::filesystem::path folder_;
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

// The display's resolution for the programs started from now on: LogPixels in this prefix's
// registry, which Wine reads as a program starts; 96 dots an inch is 100 %. Wine shows this
// test program every window and the screen in their own pixels at any resolution.
void SetDisplayDotsPerInch(int dotsPerInch);

// The shared expectations' UTF-8 as the UTF-16 of the Windows API, and back.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// ---------------------------------------------------------------------------------------------
// Windows, seen from outside

std::wstring ClassName(HWND window);
std::wstring WindowText(HWND window);   // GetWindowTextW: the caption of a top-level window
std::wstring ControlText(HWND control); // WM_GETTEXT: the text of a control in another process
RECT WindowRect(HWND window);           // on the screen
RECT ClientRectOnScreen(HWND window);
LONG_PTR Style(HWND window);
LONG_PTR ExStyle(HWND window);
POINT Centre(const RECT& rect);
// A rectangle as (left, top, right, bottom): compared and printed by the test framework.
inline std::tuple<LONG, LONG, LONG, LONG> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline int Width(const RECT& rect) { return rect.right - rect.left; }
inline int Height(const RECT& rect) { return rect.bottom - rect.top; }
// The same rectangle as a picture's part: corner and size.
inline Rect AsRect(const RECT& r) { return {r.left, r.top, Width(r), Height(r)}; }

// The process's top-level windows that are visible now, in z-order.
std::vector<HWND> VisibleTopLevelWindows(DWORD processId);
// A top-level window of the process with the class (and, if given, the caption), visible or
// not; nullptr when there is none.
HWND FindTopLevelWindow(DWORD processId, std::wstring_view className, std::optional<std::wstring_view> title = std::nullopt);
// Waits until such a window exists and is visible; nullptr on timeout.
HWND WaitForVisibleWindow(DWORD processId, std::wstring_view className, Milliseconds timeout = PromptWait);

// What another X client can do to a top-level window (OutsideXClient.cpp, started beside this
// program): destroy the X window Wine shows it in (as `xdotool windowclose` does), or cut the
// connection of the client that made it (as xkill does). Wine gives no handle of a Unix program
// it starts, so this returns once the client is started: wait for what it does. Fails when the
// window has no X window or the client cannot start.
enum class OutsideAction {
    DestroyXWindow,
    KillXClient
};
::testing::AssertionResult FromOutside(OutsideAction action, HWND window);

// Waits until the window is the foreground window, the one that keys reach.
bool WaitForForeground(HWND window, Milliseconds timeout = PromptWait);

HWND ChildById(HWND parent, int id);
HWND ChildByClass(HWND parent, std::wstring_view className); // a direct child
// Waits until the parent has a direct child of the class; nullptr on timeout.
HWND WaitForChild(HWND parent, std::wstring_view className, Milliseconds timeout = PromptWait);

// ---------------------------------------------------------------------------------------------
// Input

enum class MouseButton {
    Left,
    Right
};

// Real input through SendInput: the X pointer moves, and the window under it is told.
void MoveMouse(POINT screenPoint);
void Click(POINT screenPoint, MouseButton button = MouseButton::Left);
// A key pressed and released; it reaches the foreground window.
void PressKey(WORD virtualKey);

// Posted input, for exact coordinates or a window that has no focus.
void PostMouseMoves(HWND window, std::initializer_list<POINT> clientPoints);
void PostKey(HWND window, WORD virtualKey);

// ---------------------------------------------------------------------------------------------
// Pixels, as the test pictures hold them (0x00RRGGBB)

using Rgb = std::uint32_t;

// What the screen shows in the rectangle now (GetDC(NULL) and BitBlt: what X shows).
Surface CaptureScreen(const RECT& area);
inline Surface CaptureScreen(const Rect& area) { return CaptureScreen(RECT{area.x, area.y, area.x + area.w, area.y + area.h}); }
RECT ScreenRect(); // the primary monitor
// Every monitor's rectangle, the primary first, and the virtual screen that holds them all.
std::vector<RECT> MonitorRects();
RECT VirtualScreenRect();

// A bitmap resource of the program, read from its file by the system.
Surface ProgramPicture(const std::filesystem::path& program, const wchar_t* name);

// Lets the windows of this thread paint, for the in-process tests; X needs a moment to show
// what was drawn.
void PumpFor(Milliseconds time);

// ---------------------------------------------------------------------------------------------
// Windows of the test program

// A top-level window of this program, with its message pump on a thread of its own (so that
// Wipora.scr's calls into it are answered), painting its content at (0, 0) and never over a
// child: a preview host, a curtain, or a stand-in for a running saver (className "TfrmWipora").
struct TestWindowSetup {
    std::wstring className = L"WiporaE2eWindow";
    std::wstring title;
    RECT rect{100, 100, 252, 212};
    bool visible = true;
    bool topmost = false;
    Surface content; // painted at the top-left; the rest is white
    // Where the window moves as it is told it is shown (WM_SHOWWINDOW), before it is on the
    // screen: a host that takes its size as it is shown.
    std::optional<RECT> rectWhenShown;
};

class TestWindow {
public:
    // Returns once the window exists (shown and painted when visible).
    explicit TestWindow(TestWindowSetup setup);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return handle_; }
    // The handle as the command line gives it: decimal.
    std::wstring HandleText() const;
    bool Visible() const;
    // Destroys the window on its own thread and ends the pump; waits until both are done.
    void Destroy();

private:
    struct Pump;
    std::unique_ptr<Pump> pump_;
    HWND handle_ = nullptr;
};

// A host given to a preview that had to leave it alone: still hidden, and nothing inside.
::testing::AssertionResult Untouched(const TestWindow& hiddenHost);

// A distinct picture in a borderless, not topmost window covering the area (the primary screen
// unless told): a known desktop for the saver's snapshot, its (0, 0) at the area's top-left
// corner. Returns once every monitor shows its part.
class DesktopPicture {
public:
    explicit DesktopPicture(const RECT& area = ScreenRect());

    const Surface& Picture() const { return picture_; }

private:
    Surface picture_;
    TestWindow window_;
};

// ---------------------------------------------------------------------------------------------
// Message boxes (class "#32770")

enum class BoxIcon {
    None,
    Error,
    Warning,
    Information,
    Question,
    Unknown
};

class MessageBoxView {
public:
    explicit MessageBoxView(HWND box) : box_(box) {}

    HWND Handle() const { return box_; }
    std::wstring Caption() const;
    std::wstring Text() const; // the Static with id 65535
    // The picture in the Static with id 1088: None when it holds no icon; otherwise its pixels
    // on the screen compared with the system's icons drawn the same way (the icon handles of
    // two processes never compare equal), Unknown when none matches.
    BoxIcon Icon() const;
    // The ids of the buttons shown (1 OK, 2 Cancel, ...), in child order.
    std::vector<int> Buttons() const;
    void PressOk() const;

private:
    HWND box_;
};

std::ostream& operator<<(std::ostream& out, BoxIcon icon);

// Waits for a visible message box of the process; nullopt on timeout.
std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, Milliseconds timeout = PromptWait);

} // namespace wipora::win32test
