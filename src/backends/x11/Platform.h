#pragma once
// The X11 backend of Platform.
#include "backends/x11/DisplayContext.h"
#include "launch/HackOptions.h"
#include "platform/DialogToolkit.h"
#include "platform/Platform.h"

#include <optional>

namespace wipora::x11 {

class X11Platform final : public Platform {
public:
    // The toolkit shows the dialog and the boxes; host comes from a screen-saver daemon's
    // command line (launch/HackOptions.h).
    explicit X11Platform(DialogToolkit& toolkit, HackHost host = {});

    bool TakeInstanceLock() override;
    bool SaverWindowExists() override;
    std::optional<Rect> ShowPreviewHost(WindowId host) override;

    void ShowMessage(std::string_view text) override;
    void ShowError(std::string_view text) override;
    void RunMessageLoop() override;
    [[noreturn]] void ExitProcess(int status) override;

    std::filesystem::path SettingsPath() override;
    std::filesystem::path SettingsPathToSave() override;
    std::span<const std::uint8_t> Picture(std::string_view name) override;
    void ReleasePictures() override;

    int ScreenWidth() override;
    int ScreenHeight() override;
    std::vector<Rect> Monitors() override;
    bool CopyScreen(Surface& into, const Rect& area) override;
    Surface CreateShownSurface(int width, int height) override;
    void HideCursor() override;
    void ShowCursor() override;

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override;

    // Starts the dialog toolkit at its first need, so that the saver and the preview never pay
    // for it; false when it has no display to start on, or the system has no such toolkit.
    bool ToolkitReady();

private:
    // Whether message and error boxes are the toolkit's here, rather than lines on stderr.
    bool BoxesShown();
    void SetCursorHidden(bool hidden);

    DialogToolkit& toolkit_;
    DisplayContext context_;
};

} // namespace wipora::x11
