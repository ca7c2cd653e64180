/*
 * Answers the program's system requests through Win32 and makes its windows. The handle given to
 * SetDialog is shared state: it owns the message boxes, and the message loop offers it each
 * message first. What the dialog takes as navigation is not dispatched again.
 */
#pragma once
// The Windows backend of Platform.
#include "backends/win32/Handles.h"
#include "backends/win32/InstanceLock.h"
#include "platform/Platform.h"

#include <optional>

namespace wipora::win32 {

class Win32Platform final : public Platform {
public:
    bool TakeInstanceLock() override;
    bool SaverWindowExists() override;
    std::optional<Rect> ShowPreviewHost(WindowId host) override;

    void ShowMessage(std::string_view text) override;
    void ShowError(std::string_view text) override;
    void RunMessageLoop() override;
    [[noreturn]] void ExitProcess(int status) override;

    // May briefly create a probe file beside the program to learn whether a save could work there.
    std::filesystem::path SettingsPath() override;
    std::filesystem::path SettingsPathToSave() override;
    std::span<const std::uint8_t> Picture(std::string_view name) override;

    int ScreenWidth() override;
    int ScreenHeight() override;
    // The primary monitor comes first.
    std::vector<Rect> Monitors() override;
    bool CopyScreen(Surface& into, const Rect& area) override;
    Surface CreateShownSurface(int width, int height) override;
    // Windows counts these calls, so each hide needs a matching ShowCursor.
    void HideCursor() override;
    void ShowCursor() override;

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override;

    // The open settings dialog, whose keyboard navigation the message loop serves.
    void SetDialog(HWND dialog) { dialog_ = dialog; }

private:
    HWND dialog_ = nullptr;
    // Held, never released, until the process ends.
    std::optional<InstanceLock> instanceLock_;
};

} // namespace wipora::win32
