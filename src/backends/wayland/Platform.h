#pragma once
// The Wayland backend of Platform, for wlroots compositors.
#include "backends/gtk/OptionWindowOwner.h"
#include "backends/wayland/DisplayContext.h"
#include "platform/Platform.h"

#include <string_view>

namespace wipora::wayland {

using gtk::GtkOptionWindow;

class WaylandPlatform final : public Platform, public gtk::OptionWindowOwner {
public:
    WaylandPlatform() = default;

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

    int ScreenWidth() override;
    int ScreenHeight() override;
    std::vector<Rect> Monitors() override;
    bool CopyScreen(Surface& into, const Rect& area) override;
    void HideCursor() override { context_.SetCursorHidden(true); }
    void ShowCursor() override { context_.SetCursorHidden(false); }

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override;

    void SetOptionWindow(GtkOptionWindow* window) override { context_.SetOptionWindow(window); }

private:
    // The saver needs the layer shell and screencopy, and an output: without them it says what
    // is missing on stderr and ends with 1, before any surface is made.
    void RequireSaverServices();
    // Gives each output without one a place in the saver's picture, right of the others.
    void PlaceOutputs();
    [[noreturn]] void Refuse(std::string_view why);
    // Loads and starts GTK on its Wayland backend at its first need; false when it cannot start
    // there, or the system has no GTK.
    bool GtkReady();

    DisplayContext context_;
};

} // namespace wipora::wayland
