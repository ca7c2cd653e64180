// The harness's process, window-lookup and input parts (Harness.h).
#include "Harness.h"

#include <fstream>
#include <stdexcept>
#include <thread>

namespace wipora::win32test {
namespace {

// GetModuleFileNameW cuts a path that doesn't fit and returns the buffer size, so only a length
// below that size proves the path whole. Otherwise the buffer doubles, 260 to 520 characters and
// so on, and the call is repeated.
std::filesystem::path ThisProgramsFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// The creation itself claims the name: create_directory returns false for a folder that exists
// already, and the loop goes on from "-0" to "-1". Any other failure throws, which ends the loop.
// The process id keeps test programs running side by side apart.
std::filesystem::path FreshFolder()
{
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
        auto folder = base / (L"wipora-win32-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}

// EnumWindows takes a plain function pointer, so the lambda captures nothing and gets the
// predicate and the result list through its LPARAM. Passing the address of a local is sound
// because EnumWindows returns only after the last callback.
template <class Accept>
std::vector<HWND> TopLevelWindows(Accept accept)
{
    struct Search {
        Accept& accept;
        std::vector<HWND> found;
    } search{accept, {}};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(context);
            if (s.accept(window)) s.found.push_back(window);
            // FALSE here would end the enumeration at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD OwnerProcess(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// The events go in one SendInput call, so no other input can come between a press and its release.
// The vector is there because SendInput wants a non-const array.
void Send(std::initializer_list<INPUT> inputs)
{
    std::vector<INPUT> events(inputs);
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

INPUT KeyInput(WORD virtualKey, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

// Absolute mouse coordinates run from 0 to 65536 over the screen; the system maps them back
// with (n * size) >> 16, so the smallest n that lands on the pixel is rounded up.
LONG Normalised(LONG pixel, int screenSize)
{
    // On a screen 1920 wide, pixel 100 gives (6553600 + 1919) / 1920 = 3414, which maps back to
    // 100, while 3413 would map to 99. The product is taken in 64 bits, as a 32-bit one overflows
    // from pixel 32768 on.
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

} // namespace

// ---- ScrProcess

ScrProcess::ScrProcess(std::optional<std::string_view> settings) : folder_(FreshFolder())
{
    std::filesystem::copy_file(ThisProgramsFolder() / L"Wipora.scr", folder_ / L"Wipora.scr");
    // Binary mode keeps line ends as given. The stream is a temporary, so the file is closed, and
    // its bytes written out, by the end of this statement.
    if (settings) std::ofstream(SettingsPath(), std::ios::binary).write(settings->data(), static_cast<std::streamsize>(settings->size()));
}

// The order matters: Kill needs the open handle, and the folder holds the running program's file,
// so it can go only after the process has ended.
ScrProcess::~ScrProcess()
{
    Kill();
    if (process_) CloseHandle(process_);
    // A killed program's file may stay locked for a moment.
    WaitUntil([&] {
        // The error_code overloads keep a locked file from throwing out of the destructor; the
        // poll simply tries again until its timeout.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        return !std::filesystem::exists(folder_, ignored);
    });
}

void ScrProcess::Start(std::wstring_view arguments)
{
    if (process_) throw std::logic_error("ScrProcess started twice");
    const auto program = folder_ / L"Wipora.scr";
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + std::wstring(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Under load Wine now and then refuses a start with ERROR_INTERNAL_ERROR before any process
    // exists; the next attempt succeeds.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        // CreateProcessW may write into the command line, hence the mutable std::wstring and
        // data().
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &startup, &started))
            break;
        const DWORD error = GetLastError();
        // At most three attempts, with two pauses between them. Any other error throws at once, as
        // does the third refusal.
        if (error != ERROR_INTERNAL_ERROR || attempt == attempts)
            throw std::runtime_error("CreateProcessW failed with error " + std::to_string(error));
        std::this_thread::sleep_for(100ms);
    }
    // Only the process handle is kept. While it is open, the system can't give the process id to
    // another process, so window lookups by Id() can't match a stranger.
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    processId_ = started.dwProcessId;
}

::testing::AssertionResult FromOutside(OutsideAction action, HWND window)
{
    // Wine keeps the id of a top-level window's X window in this property.
    const auto xWindow = reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
    if (!xWindow) return ::testing::AssertionFailure() << "the window has no X window";
    const auto client = ThisProgramsFolder() / L"outside-x-client";
    std::wstring commandLine =
        L"\"" + client.wstring() + L"\" " + (action == OutsideAction::DestroyXWindow ? L"destroy " : L"kill ") + std::to_wstring(xWindow);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(client.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return ::testing::AssertionFailure() << "outside-x-client did not start: error " << GetLastError();
    // Both are null for a Unix program.
    if (started.hThread) CloseHandle(started.hThread);
    if (started.hProcess) CloseHandle(started.hProcess);
    return ::testing::AssertionSuccess();
}

// A zero timeout makes the wait a mere query. Before Start there is no handle and the answer is
// false.
bool ScrProcess::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> ScrProcess::WaitForExit(Milliseconds timeout) const
{
    if (!process_) throw std::logic_error("ScrProcess not started");
    // The status is read only once the process has ended; before that GetExitCodeProcess reports
    // STILL_ACTIVE (259), which looks like a real status.
    if (WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD status = 0;
    GetExitCodeProcess(process_, &status);
    return status;
}

// Does nothing when the program was never started or has ended already, so an exit status of its
// own is kept; a killed one reports 255. TerminateProcess returns before the process is gone,
// hence the wait.
void ScrProcess::Kill()
{
    if (!Running()) return;
    TerminateProcess(process_, 255);
    WaitForSingleObject(process_, static_cast<DWORD>(PromptWait.count()));
}

std::optional<std::string> ScrProcess::SettingsBytes() const
{
    std::ifstream in(SettingsPath(), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value stays in the registry until it is set again, so it also reaches programs that later
// tests start.
void SetDisplayDotsPerInch(int dotsPerInch)
{
    const DWORD value = static_cast<DWORD>(dotsPerInch);
    const LSTATUS status =
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &value, static_cast<DWORD>(sizeof value));
    if (status != ERROR_SUCCESS) throw std::runtime_error("LogPixels not set: error " + std::to_string(status));
}

// The first call measures, the second converts: the 6 bytes of "強い" become 2 units. Lengths are
// explicit, so the input needs no terminator and the result counts none. Invalid UTF-8 measures as
// 0 and gives an empty string.
std::wstring Wide(std::string_view utf8)
{
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Utf8(std::wstring_view wide)
{
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

// ---- Windows

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // The measured length can exceed the real one, so the text is cut to the count actually
    // copied, which leaves out the terminator.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// GetWindowTextW can't read a control in another process, so the messages are sent directly. Each
// has its own limit of 2 seconds, and a timeout gives an empty string, the same as a control with
// no text.
std::wstring ControlText(HWND control)
{
    constexpr UINT flags = SMTO_ABORTIFHUNG;
    constexpr UINT timeoutMs = 2000;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, flags, timeoutMs, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), flags, timeoutMs, &copied)) return {};
    text.resize(copied);
    return text;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectOnScreen(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    // MapWindowPoints takes the RECT as two POINTs, its top-left and bottom-right corners; a null
    // target window means the screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }
LONG_PTR ExStyle(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }
POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

std::vector<HWND> VisibleTopLevelWindows(DWORD processId)
{
    return TopLevelWindows([&](HWND window) { return OwnerProcess(window) == processId && IsWindowVisible(window); });
}

HWND FindTopLevelWindow(DWORD processId, std::wstring_view className, std::optional<std::wstring_view> title)
{
    const auto found = TopLevelWindows([&](HWND window) {
        return OwnerProcess(window) == processId && ClassName(window) == className && (!title || WindowText(window) == *title);
    });
    // EnumWindows goes from the top of the z-order down, so the first match is the frontmost one.
    return found.empty() ? nullptr : found.front();
}

HWND WaitForVisibleWindow(DWORD processId, std::wstring_view className, Milliseconds timeout)
{
    HWND window = nullptr;
    WaitUntil(
        [&] {
            window = FindTopLevelWindow(processId, className);
            return window && IsWindowVisible(window);
        },
        timeout);
    // After a timeout the variable may still hold a window that exists but is hidden; the second
    // check turns that into nullptr.
    return window && IsWindowVisible(window) ? window : nullptr;
}

bool WaitForForeground(HWND window, Milliseconds timeout)
{
    return WaitUntil([&] { return GetForegroundWindow() == window; }, timeout);
}

HWND ChildById(HWND parent, int id) { return GetDlgItem(parent, id); }

HWND ChildByClass(HWND parent, std::wstring_view className)
{
    // A string_view need not end in a null, so its text is copied; the temporary lives until the
    // call returns.
    return FindWindowExW(parent, nullptr, std::wstring(className).c_str(), nullptr);
}

HWND WaitForChild(HWND parent, std::wstring_view className, Milliseconds timeout)
{
    HWND child = nullptr;
    WaitUntil([&] { return (child = ChildByClass(parent, className)) != nullptr; }, timeout);
    return child;
}

// ---- Input

void MoveMouse(POINT screenPoint)
{
    const LONG dx = Normalised(screenPoint.x, GetSystemMetrics(SM_CXSCREEN));
    const LONG dy = Normalised(screenPoint.y, GetSystemMetrics(SM_CYSCREEN));
    Send({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)});
}

// The button events carry no position and act where the pointer is, so the move has to be sent
// first.
void Click(POINT screenPoint, MouseButton button)
{
    MoveMouse(screenPoint);
    const bool left = button == MouseButton::Left;
    Send({MouseInput(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN), MouseInput(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP)});
}

void PressKey(WORD virtualKey) { Send({KeyInput(virtualKey, 0), KeyInput(virtualKey, KEYEVENTF_KEYUP)}); }

// The pointer itself stays where it is. Each coordinate is packed into 16 bits, so -1 travels as
// 0xFFFF.
void PostMouseMoves(HWND window, std::initializer_list<POINT> clientPoints)
{
    for (const POINT& point : clientPoints) PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

// The low word of lParam is the repeat count, 1, and the scan code starts at bit 16. The release
// also sets bits 30 and 31, "was down" and "going up": Escape, scan code 1, gives 0x00010001 and
// then 0xC0010001.
void PostKey(HWND window, WORD virtualKey)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageW(window, WM_KEYUP, virtualKey, scan | 1 | (LPARAM{3} << 30));
}

} // namespace wipora::win32test
