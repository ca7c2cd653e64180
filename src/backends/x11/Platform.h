#pragma once
// The X11 backend of Platform.
#include "backends/gtk/OptionWindowOwner.h"
#include "backends/x11/DisplayContext.h"
#include "launch/HackOptions.h"
#include "platform/Platform.h"

#include <optional>

namespace wipora::x11 {

using gtk::GtkOptionWindow;

class X11Platform final : public Platform, public gtk::OptionWindowOwner {
public:
    // host comes from a screen-saver daemon's command line (launch/HackOptions.h).
    explicit X11Platform(HackHost host = {});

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
    Surface CreateShownSurface(int width, int height) override;
    void HideCursor() override;
    void ShowCursor() override;

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override;

    // The settings dialog, whose closing ends the message loop and which owns the boxes.
    void SetOptionWindow(GtkOptionWindow* window) override { context_.SetOptionWindow(window); }
    // Loads and starts GTK at its first need, so that the saver and the preview never pay for
    // it; false when it has no display to start on, or the system has no GTK.
    bool GtkReady();

private:
    // Whether message and error boxes are GTK's here, rather than lines on stderr.
    bool BoxesShown();
    void SetCursorHidden(bool hidden);

    DisplayContext context_;
};

} // namespace wipora::x11
