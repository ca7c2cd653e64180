#pragma once
// The X11 backend of Platform.
#include "backends/gtk/OptionWindowOwner.h"
#include "backends/posix/InstanceLock.h"
#include "backends/x11/Connection.h"
#include "launch/HackOptions.h"
#include "platform/Platform.h"

#include <optional>

namespace wipora::x11 {

using gtk::GtkOptionWindow;

class X11SaverWindow;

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

    // The connection, opened at the first need of it, so that switches that show no window run
    // without a display. Raises Exception when there is none.
    Connection& Connected();
    // Whether the run draws in a host's window (a hack run) rather than in windows of its own.
    bool Hosted() const { return host_.Hosted(); }
    // The window a hack run draws in; 0 when the saver makes windows of its own, and in a hack
    // run whose host id is 0, which like an id of a window that is gone names no window.
    ::Window HackHostWindow();
    // The saver window, whose events the message loop serves.
    void SetSaverWindow(X11SaverWindow* window) { saverWindow_ = window; }
    bool CursorHidden() const { return cursorHidden_; }
    // The part of the screen a hack's window stands for where it is smaller than the primary
    // monitor (a settings program's preview pane) and holds no screenshot of its own size: the
    // saver then runs at that monitor's size and the window shows it shrunk. Nullopt for any
    // other window.
    const std::optional<Rect>& Miniature()
    {
        Connected();
        return miniature_;
    }
    // The settings dialog, whose closing ends the message loop and which owns the boxes.
    void SetOptionWindow(GtkOptionWindow* window) override { optionWindow_ = window; }
    // Loads and starts GTK at its first need, so that the saver and the preview never pay for
    // it; false when it has no display to start on, or the system has no GTK.
    bool GtkReady();

private:
    // The window whose size is the screen's: the root window, or a hack's host (0 when its id
    // names none).
    ::Window ScreenWindow();
    // Whether message and error boxes are GTK's here, rather than lines on stderr.
    bool BoxesShown();
    // The screen window's size as the server last announced it; empty when it is gone.
    Rect screen_;
    void SetCursorHidden(bool hidden);

    const HackHost host_;
    // Held, never released, until the process ends.
    std::optional<posix::InstanceLock> instanceLock_;
    std::optional<Connection> connection_;
    ::Window hostWindow_ = 0;
    std::optional<Rect> miniature_;
    X11SaverWindow* saverWindow_ = nullptr;
    GtkOptionWindow* optionWindow_ = nullptr;
    bool cursorHidden_ = false;
};

} // namespace wipora::x11
