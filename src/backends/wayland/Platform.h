#pragma once
// The Wayland backend of Platform, for wlroots compositors.
#include "backends/wayland/DisplayContext.h"
#include "platform/DialogToolkit.h"
#include "platform/Platform.h"

#include <string_view>

namespace wipora::wayland {

class WaylandPlatform final : public Platform {
public:
    // The toolkit shows the dialog and the boxes, started on the compositor.
    explicit WaylandPlatform(DialogToolkit& toolkit) : toolkit_(toolkit) {}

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
    // In two pictures of shared memory that take turns (ShownPicture.h); without such memory the
    // saver says so on stderr and ends with 1.
    Surface CreateShownSurface(int width, int height) override;
    void HideCursor() override { context_.SetCursorHidden(true); }
    void ShowCursor() override { context_.SetCursorHidden(false); }

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override;

private:
    // The saver needs the layer shell and screencopy, and an output: without them it says what
    // is missing on stderr and ends with 1, before any surface is made.
    void RequireSaverServices();
    // Gives each output without one a place in the saver's picture, right of the others.
    void PlaceOutputs();
    [[noreturn]] void Refuse(std::string_view why);
    DialogToolkit& toolkit_;
    DisplayContext context_;
};

} // namespace wipora::wayland
