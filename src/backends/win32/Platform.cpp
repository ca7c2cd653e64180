// The Windows backend's system services:
// - instance lock: a named mutex, "Wipora" (InstanceLock.cpp)
// - the saver lookup (FindWindowW by class), the preview host (ShowWindow, GetWindowRect)
// - message and error boxes (MessageBox.cpp), owned by the settings dialog while it is open; the
//   message loop, the process exit
// - the settings file beside the program (GetModuleFileNameW) where it may write there or the
//   user made the file there read-only, else in the user's application data
//   (SHGetKnownFolderPath); pictures from RT_BITMAP resources
// - the screen: the primary's size, the monitors (EnumDisplayMonitors, in physical pixels as
//   the manifest's per-monitor awareness gives them), the snapshot (Snapshot.cpp), the cursor
// - imgMain in a DIB section (SharedImage.cpp, as each backend names the memory it lends a
//   surface), which the saver window paints from as it is; in plain memory where the system
//   makes none
// Windows themselves live in SaverWindow.cpp and OptionWindow.cpp.
// Missing: nothing known.
#include "backends/win32/Platform.h"

#include "backends/win32/MessageBox.h"
#include "backends/win32/OptionWindow.h"
#include "backends/win32/SaverWindow.h"
#include "backends/win32/SharedImage.h"
#include "backends/win32/Snapshot.h"
#include "backends/win32/Utf16.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "settings/SettingsPath.h"

#include <windows.h>

#include <shlobj.h>

namespace wipora::win32 {
namespace {

HWND AsHwnd(WindowId id)
{
    // Window handles carry 32 significant bits and widen with sign extension.
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(id));
}

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The user's roaming application data folder; empty when the system names none.
std::wstring AppDataFolder()
{
    PWSTR folder = nullptr;
    const bool named = SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder));
    std::wstring path = named ? folder : L"";
    CoTaskMemFree(folder);
    return path;
}

// Opens the file for writing and closes it again at once: ERROR_SUCCESS, or why the system
// would not.
DWORD OpenForWriting(const std::filesystem::path& file, DWORD share, DWORD disposition, DWORD flags)
{
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, share, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(handle);
    return ERROR_SUCCESS;
}

// Whether the settings stay in this file: one the user made read-only keeps them (it is read,
// and a save says it cannot replace it); else a save must be able to replace it: the file, where
// there is one, is not denied to us, and its folder takes a new file (a save writes one there
// first). The folder is asked with a file that the system removes once it is closed.
bool SettingsStayAt(const std::filesystem::path& file)
{
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // A folder of that name, or a file that another program holds, is the read's and the save's
    // to report.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (attributes & FILE_ATTRIBUTE_READONLY) return true;
        if (OpenForWriting(file, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL) ==
            ERROR_ACCESS_DENIED)
            return false;
    }
    std::filesystem::path probe = file;
    probe += L"." + std::to_wstring(GetCurrentProcessId()) + L".probe";
    return OpenForWriting(probe, 0, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE) ==
           ERROR_SUCCESS;
}

} // namespace

bool Win32Platform::TakeInstanceLock()
{
    instanceLock_.emplace(InstanceLockName);
    return instanceLock_->Held();
}

bool Win32Platform::SaverWindowExists() { return FindWindowW(Widen(SaverWindowClass).c_str(), nullptr) != nullptr; }

std::optional<Rect> Win32Platform::ShowPreviewHost(WindowId host)
{
    // Shown first, then measured: a host may take its size as it is shown.
    const HWND window = AsHwnd(host);
    if (!IsWindow(window)) return std::nullopt;
    ShowWindow(window, SW_SHOWNORMAL);
    RECT r{};
    if (!GetWindowRect(window, &r)) return std::nullopt;
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Win32Platform::ShowMessage(std::string_view text) { RunMessageBox(BoxKind::Plain, text, dialog_); }
void Win32Platform::ShowError(std::string_view text) { RunMessageBox(BoxKind::Error, text, dialog_); }

void Win32Platform::RunMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (dialog_ && IsDialogMessageW(dialog_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Platform::ExitProcess(int status) { ::ExitProcess(static_cast<UINT>(status)); }

std::filesystem::path Win32Platform::SettingsPath()
{
    const std::string program = Narrow(ProgramPath());
    return WindowsSettingsPath(program, SettingsStayAt(SettingsPathBeside(program)), Narrow(AppDataFolder()));
}

std::filesystem::path Win32Platform::SettingsPathToSave()
{
    // In the application data the folder may not be there yet.
    auto path = SettingsPath();
    CreateSettingsFolder(path);
    return path;
}

std::span<const std::uint8_t> Win32Platform::Picture(std::string_view name)
{
    HRSRC resource = FindResourceW(nullptr, Widen(name).c_str(), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) throw MissingPictureError(name);
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, resource)};
}

int Win32Platform::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32Platform::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

std::vector<Rect> Win32Platform::Monitors()
{
    std::vector<Rect> monitors;
    const auto add = [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info)) return TRUE;
        auto& list = *reinterpret_cast<std::vector<Rect>*>(found);
        const RECT& r = info.rcMonitor;
        const Rect place{r.left, r.top, r.right - r.left, r.bottom - r.top};
        if (info.dwFlags & MONITORINFOF_PRIMARY) list.insert(list.begin(), place);
        else list.push_back(place);
        return TRUE;
    };
    EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) monitors.push_back({0, 0, ScreenWidth(), ScreenHeight()});
    return monitors;
}

bool Win32Platform::CopyScreen(Surface& into, const Rect& area) { return win32::CopyScreen(into, area); }

Surface Win32Platform::CreateShownSurface(int width, int height)
{
    if (width > 0 && height > 0)
        if (auto section = SharedImage::Create(width, height)) return Surface(width, height, std::move(section));
    return Surface(width, height);
}

void Win32Platform::HideCursor() { ::ShowCursor(FALSE); }
void Win32Platform::ShowCursor() { ::ShowCursor(TRUE); }

std::unique_ptr<SaverWindow> Win32Platform::CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params)
{
    return std::make_unique<Win32SaverWindow>(*this, events, params);
}

std::unique_ptr<OptionWindow> Win32Platform::CreateOptionWindow(OptionWindowEvents& events)
{
    return std::make_unique<Win32OptionWindow>(*this, events);
}

} // namespace wipora::win32
