// The settings dialog's window on Windows:
// - class "TfrmOption", the caption, a fixed dialog frame with only the close button (the
//   system menu keeps Move and Close), the client area as designed, centred on the screen
// - every control of the design at its client position, in design order (the tab and
//   stacking order), with control ids from ControlIds.h, all in the design's font
//   (CreateFontW, Shift-JIS character set)
// - the design laid out at the resolution of the monitor the dialog lies on (GetDpiForWindow,
//   else the screen's): every edge, the font, the slider's thumb and the pictures, smoothly
//   scaled; again at a new one (WM_DPICHANGED, in the rectangle the system suggests, whose size
//   WM_GETDPISCALEDSIZE gives it)
// - system controls: push buttons, group boxes, a check box, labels and the static text
//   (sunken, on white through WM_CTLCOLORSTATIC), the slider (TRACKBAR_CLASS) and the status bar
//   (STATUSCLASSNAME, one panel, no size grip); image controls are owner-drawn statics that show
//   a Surface from its top-left corner; speed buttons are our own (OptionSpeedButton.cpp);
//   labels widen to their text when the font in use is wider than the design's
// - the controls behave as OptionControls decides (options/OptionControls.h): this window shows
//   its states on the native controls and reports to it the user's clicks (BN_CLICKED), slider
//   moves (WM_HSCROLL) and Esc (IDCANCEL from IsDialogMessageW); the setters' messages make the
//   controls report nothing of their own
// - the pointer over a control through WM_SETCURSOR, which the system sends the parent for its
//   children; the close button closes without an event
// - Timer1 as a window timer; the home page through ShellExecuteW, its result ignored
// - under Wine, the dialog's X window destroyed by another X client (a window manager's force
//   close, `xdotool windowclose`), which Wine does not tell the window: the timer's tick finds it
//   gone and destroys the dialog, which ends the loop as a close does
// Missing: mnemonics, keeping the focused control across deactivation, a frame scaled per monitor
// on systems before PerMonitorV2 (they keep the system's).
#include "backends/win32/OptionWindow.h"

#include "backends/win32/Framebuffer.h"
#include "backends/win32/Platform.h"
#include "backends/win32/Utf16.h"
#include "framework/Exceptions.h"
#include "options/OptionDesign.h"
#include "pixels/BlockCopies.h"
#include "pixels/Dib.h"
#include "pixels/SmoothScaling.h"
#include "platform/Platform.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

namespace wipora::win32 {
namespace {

constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr UINT_PTR TimerId = 1;
// Under Wine each top-level window is shown in an X window, whose id Wine keeps in this property
// and removes when the X window goes; Windows sets no such property.
constexpr wchar_t WineXWindowProperty[] = L"__wine_x11_whole_window";

// A fixed-size dialog can be neither sized, minimised, maximised nor restored.
void TrimSystemMenu(HWND window)
{
    const HMENU menu = GetSystemMenu(window, FALSE);
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

struct SystemControl {
    const wchar_t* className;
    DWORD style;
};

// The system's window class and styles for a kind of control; none for the speed buttons,
// which are our own.
std::optional<SystemControl> SystemControlFor(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Image:
        return SystemControl{L"Static", SS_OWNERDRAW | SS_NOTIFY};
    case ControlKind::GroupBox:
        return SystemControl{L"Button", BS_GROUPBOX};
    case ControlKind::TrackBar:
        return SystemControl{TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH};
    case ControlKind::StaticText:
        return SystemControl{L"Static", SS_CENTER | SS_SUNKEN | SS_NOPREFIX};
    case ControlKind::Label:
        return SystemControl{L"Static", SS_LEFTNOWORDWRAP | SS_NOPREFIX};
    case ControlKind::Button:
        return SystemControl{L"Button", BS_PUSHBUTTON};
    case ControlKind::StatusBar:
        return SystemControl{STATUSCLASSNAMEW, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER};
    case ControlKind::CheckBox:
        return SystemControl{L"Button", BS_AUTOCHECKBOX};
    case ControlKind::SpeedButton:
        break;
    }
    return std::nullopt;
}

// Functions that only newer systems have, looked up as the program runs, so that it still starts
// on the older ones.
template <class Function>
Function* NewerFunction(const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The resolution of the monitor the window lies on; before monitors had their own, the screen's.
int DotsPerInchOf(HWND window)
{
    if (const auto forWindow = NewerFunction<decltype(GetDpiForWindow)>("GetDpiForWindow")) return static_cast<int>(forWindow(window));
    const ScreenDc screen;
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

// The window's size around the designed client area at a resolution, with its frame at it too.
SIZE FrameSize(int dotsPerInch)
{
    RECT frame{0, 0, AtDotsPerInch(DialogClientWidth, dotsPerInch), AtDotsPerInch(DialogClientHeight, dotsPerInch)};
    if (const auto forDpi = NewerFunction<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi"))
        forDpi(&frame, Style, FALSE, ExtendedStyle, static_cast<UINT>(dotsPerInch));
    else AdjustWindowRectEx(&frame, Style, FALSE, ExtendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

UniqueGdiObject DialogFont(int dotsPerInch)
{
    return UniqueGdiObject(CreateFontW(-AtDotsPerInch(DialogFontPixelHeight, dotsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, Widen(DialogFontFace).c_str()));
}

// A picture from its top-left corner, the rest of the area in the dialog's face colour. What the
// control shows of it as designed covers as much of the area as at 96 dots an inch, smoothly
// scaled; at that resolution, pixel for pixel.
void DrawPicture(HDC dc, const RECT& area, const Surface* picture, const Rect& designed)
{
    const Rect whole{area.left, area.top, area.right - area.left, area.bottom - area.top};
    const Rect shown = picture ? Intersection(picture->Bounds(), {0, 0, designed.w, designed.h}) : Rect{};
    if (shown.Empty()) {
        Draw(dc, nullptr, SplitArea(whole, {}));
        return;
    }
    Surface part(shown.w, shown.h);
    CopyRect(*picture, shown, part, 0, 0);
    const Surface scaled = ScaledSmoothly(part, whole.w * shown.w / designed.w, whole.h * shown.h / designed.h);
    Draw(dc, &scaled, SplitArea(whole, {whole.x, whole.y, scaled.Width(), scaled.Height()}));
}

// A label grows to its text: its designed size is its text's under the design font, and a
// wider substitute font must not cut the text off.
void FitLabel(HWND label, HFONT font, std::wstring_view text, const Rect& bounds)
{
    const HDC dc = GetDC(label);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(label, dc);
    if (size.cx > bounds.w) SetWindowPos(label, nullptr, 0, 0, size.cx, bounds.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

Win32OptionWindow::Win32OptionWindow(Win32Platform& platform, OptionWindowEvents& events)
    : OptionControls(platform, events),
      platform_(platform)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = OptionWindowClass;
    RegisterClassOnce(windowClass);
    // Sized and centred once the resolution is known, of the primary monitor, which holds the
    // origin.
    CreateWindowExW(ExtendedStyle, OptionWindowClass, Widen(DialogCaption).c_str(), Style, 0, 0, 0, 0, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw Exception(std::string(CannotCreateWindowText));
    madeOnX_ = GetPropW(hwnd_, WineXWindowProperty) != nullptr;
    TrimSystemMenu(hwnd_);
    for (const ControlDesign& row : OptionDesign) CreateControl(row);
    const int dotsPerInch = DotsPerInchOf(hwnd_);
    LayOut(dotsPerInch);
    const SIZE frame = FrameSize(dotsPerInch);
    SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - frame.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - frame.cy) / 2, frame.cx,
                 frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    platform_.SetDialog(hwnd_);
}

Win32OptionWindow::~Win32OptionWindow() { platform_.SetDialog(nullptr); }

// Made without place or font, which LayOut gives it.
void Win32OptionWindow::CreateControl(const ControlDesign& row)
{
    const int id = ControlId(row.control);
    const std::wstring caption = Widen(row.caption);
    HWND control = nullptr;
    if (const auto system = SystemControlFor(row.kind)) {
        // Every control a group of its own: the arrow keys belong to the slider alone.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_GROUP | system->style | (row.tabStop ? WS_TABSTOP : 0);
        control = CreateWindowExW(0, system->className, caption.c_str(), style, 0, 0, 0, 0, hwnd_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        if (!control) throw Exception(std::string(CannotCreateWindowText));
    } else {
        const Surface glyph = row.glyph.empty() ? Surface() : DecodeDib(platform_.Picture(row.glyph));
        auto& button = speedButtons_[static_cast<std::size_t>(row.control)];
        button = std::make_unique<Win32SpeedButton>(hwnd_, id, caption, glyph);
        control = button->Handle();
    }
    controls_[static_cast<std::size_t>(row.control)] = control;

    switch (row.kind) {
    case ControlKind::SpeedButton:
        ShowDown(row.control, Down(row.control));
        break;
    case ControlKind::TrackBar:
        SendMessageW(control, TBM_SETRANGEMIN, FALSE, PowerField.low);
        SendMessageW(control, TBM_SETRANGEMAX, FALSE, PowerField.high);
        SendMessageW(control, TBM_SETLINESIZE, 0, TrackBarStep);
        SendMessageW(control, TBM_SETPAGESIZE, 0, TrackBarStep);
        SendMessageW(control, TBM_SETTICFREQ, TrackBarStep, 0);
        ShowTrackBarPosition(TrackBarPosition());
        break;
    case ControlKind::StatusBar: {
        int panelEdges[] = {-1};
        SendMessageW(control, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(panelEdges));
        statusText_ = caption;
        SendMessageW(control, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
        break;
    }
    case ControlKind::CheckBox:
        ShowChecked(Checked());
        break;
    default:
        break;
    }
}

// Every control at its place and in the font at the resolution; the font it replaces goes once
// no control uses it.
void Win32OptionWindow::LayOut(int dotsPerInch)
{
    UniqueGdiObject font = DialogFont(dotsPerInch);
    for (const ControlDesign& row : OptionDesign) PlaceControl(row, static_cast<HFONT>(font.get()), dotsPerInch);
    font_ = std::move(font);
}

void Win32OptionWindow::PlaceControl(const ControlDesign& row, HFONT font, int dotsPerInch)
{
    const HWND control = Control(row.control);
    const Rect r = AtDotsPerInch(row.bounds, dotsPerInch);
    // The slider lays its channel out for its thumb when it is sized.
    if (row.kind == ControlKind::TrackBar) SendMessageW(control, TBM_SETTHUMBLENGTH, AtDotsPerInch(TrackBarThumbLength, dotsPerInch), 0);
    SetWindowPos(control, nullptr, r.x, r.y, r.w, r.h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (const auto& button = speedButtons_[static_cast<std::size_t>(row.control)]) button->SetScale(font, dotsPerInch);
    else SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (row.kind == ControlKind::Label) FitLabel(control, font, Widen(row.caption), r);
}

bool Win32OptionWindow::XWindowGone() const { return madeOnX_ && !GetPropW(hwnd_, WineXWindowProperty); }

std::optional<OptionControl> Win32OptionWindow::ControlOf(HWND child) const
{
    const auto found = std::find(controls_.begin(), controls_.end(), child);
    if (!child || found == controls_.end()) return std::nullopt;
    return static_cast<OptionControl>(found - controls_.begin());
}

void Win32OptionWindow::Show()
{
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    const auto first = std::find_if(OptionDesign.begin(), OptionDesign.end(), [](const ControlDesign& row) { return row.tabStop; });
    SetFocus(Control(first->control));
}

void Win32OptionWindow::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Win32OptionWindow::ShowDown(OptionControl speedButton, bool down)
{
    speedButtons_[static_cast<std::size_t>(speedButton)]->SetDown(down);
}

// Neither message makes its control report a change.
void Win32OptionWindow::ShowTrackBarPosition(int position) { SendMessageW(Control(OptionControl::TrackBar1), TBM_SETPOS, TRUE, position); }

void Win32OptionWindow::ShowChecked(bool checked)
{
    SendMessageW(Control(OptionControl::CheckBox1), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32OptionWindow::SetStaticText(std::string_view text) { SetWindowTextW(Control(OptionControl::StaticText1), Widen(text).c_str()); }

void Win32OptionWindow::SetStatusText(std::string_view text)
{
    // The pointer sets the same text at every move; redrawing it each time would flicker.
    std::wstring wide = Widen(text);
    if (wide == statusText_) return;
    statusText_ = std::move(wide);
    SendMessageW(Control(OptionControl::StatusBar1), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(statusText_.c_str()));
}

void Win32OptionWindow::SetImage(OptionControl image, const Surface& picture)
{
    images_[static_cast<std::size_t>(image)] = &picture;
    InvalidateRect(Control(image), nullptr, FALSE);
}

void Win32OptionWindow::Repaint(OptionControl image) { RedrawWindow(Control(image), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void Win32OptionWindow::SetTimer(int intervalMs)
{
    if (intervalMs > 0) ::SetTimer(hwnd_, TimerId, static_cast<UINT>(intervalMs), nullptr);
    else KillTimer(hwnd_, TimerId);
}

void Win32OptionWindow::OpenWebAddress(std::string_view address)
{
    ShellExecuteW(hwnd_, nullptr, Widen(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT Win32OptionWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            EscapePressed();
        } else if (HIWORD(wParam) == BN_CLICKED) {
            if (const auto control = ControlOf(reinterpret_cast<HWND>(lParam))) Clicked(*control);
        }
        return 0;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == Control(OptionControl::TrackBar1))
            SliderMoved(static_cast<int>(SendMessageW(Control(OptionControl::TrackBar1), TBM_GETPOS, 0, 0)));
        return 0;
    case WM_SETCURSOR:
        // Sent for the control under a moving pointer too, before the control sets its cursor.
        if (HIWORD(lParam) == WM_MOUSEMOVE) {
            if (const auto control = ControlOf(reinterpret_cast<HWND>(wParam))) PointerOver(*control);
        }
        if (reinterpret_cast<HWND>(wParam) != hwnd_) return FALSE;
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const auto control = ControlOf(item.hwndItem);
        if (!control) return FALSE;
        DrawPicture(item.hDC, item.rcItem, images_[static_cast<std::size_t>(*control)], DesignOf(*control).bounds);
        return TRUE;
    }
    case WM_GETDPISCALEDSIZE:
        // The frame around the designed client area, not the system's guess from the old size.
        *reinterpret_cast<SIZE*>(lParam) = FrameSize(static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED: {
        LayOut(HIWORD(wParam));
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // All of it anew, as when it opened: what the controls covered before lies elsewhere now.
        RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == Control(OptionControl::StaticText1)) {
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        }
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_TIMER:
        if (wParam != TimerId) return 0;
        // A dialog nobody can see any more would hold the instance lock for ever. Its timer goes
        // with it.
        if (XWindowGone()) DestroyWindow(hwnd_);
        else TimerTicked();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        // Gone, for the message loop and for the boxes it would own.
        platform_.SetDialog(nullptr);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace wipora::win32
