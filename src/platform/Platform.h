#pragma once
// What the program asks of the system it runs on. One backend implements it per system
// (backends/win32, backends/x11); the tests implement it with a recording double.
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "pixels/Surface.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wipora {

// What a backend reports when the system would not make a window for us.
inline constexpr std::string_view CannotCreateWindowText = "ウィンドウを作成できません";

// What Picture raises for a picture the program does not carry.
inline Exception MissingPictureError(std::string_view name) { return Exception("リソース " + std::string(name) + " が見つかりません"); }

// A foreign window given by number on the command line (a preview host); 0 is none.
using WindowId = std::int32_t;

class SaverWindowEvents;
class SaverWindow;
class OptionWindowEvents;
class OptionWindow;

// How the saver window is created: a top-level pop-up, or a child of a preview host.
struct WindowParams {
    WindowId parent = 0;
    bool child = false;
};

class Platform : public ErrorBox {
public:
    virtual ~Platform() = default;

    // The system-wide single-instance lock, held until the process ends; false when another
    // instance holds it or the system reports any error.
    virtual bool TakeInstanceLock() = 0;
    // Whether a top-level window of the saver's class exists (a saver is running).
    virtual bool SaverWindowExists() = 0;
    // Shows a preview host and returns its rectangle in screen coordinates (x, y, width,
    // height); nullopt when the number names no window.
    virtual std::optional<Rect> ShowPreviewHost(WindowId host) = 0;

    virtual void ShowMessage(std::string_view text) = 0; // plain box, application title, OK
    void ShowError(std::string_view text) override = 0;  // error icon, application title
    // Runs until the application's main window has closed.
    virtual void RunMessageLoop() = 0;
    [[noreturn]] virtual void ExitProcess(int status) = 0;

    // The settings file, for reading; reading makes nothing.
    virtual std::filesystem::path SettingsPath() = 0;
    // The settings file for a save: where the system's rules keep the file in a folder of its
    // own, the folder is made first.
    virtual std::filesystem::path SettingsPathToSave() { return SettingsPath(); }
    // A picture carried by the program, as device-independent bitmap bytes (pixels/Dib.h).
    virtual std::span<const std::uint8_t> Picture(std::string_view name) = 0;
    // The form has read the pictures it needs: a platform whose pictures take memory it can
    // give back may do so. They stay readable, at the cost of reading them again.
    virtual void ReleasePictures() {}

    // The primary screen, read afresh at every call.
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // The monitors a saver run covers, in screen coordinates, the primary first; read afresh
    // at every call. Where the system knows of no monitors, one: the whole screen.
    virtual std::vector<Rect> Monitors() = 0;
    // Copies the rectangle `area` of the screen (screen coordinates) into the surface's top-left
    // corner; false when the system refuses, and then the surface is left as it was, but for the
    // rows copied before a refusal part way (the snapshot is taken in bands).
    virtual bool CopyScreen(Surface& into, const Rect& area) = 0;
    // The surface the saver window shows (imgMain), all black: where the backend can, in memory
    // the system shows without a copy, else in plain memory. Such memory may be read by the
    // system after a present until the window's next tick, and is written only by then.
    virtual Surface CreateShownSurface(int width, int height) { return Surface(width, height); }
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;

    // Windows are created hidden; the events reach the given object until the window is gone.
    virtual std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params) = 0;
    virtual std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) = 0;
};

} // namespace wipora
