#pragma once
// The helper of the native end-to-end scenarios. Each scenario runs on a virtual display of its
// own (./isolated started it and set DISPLAY). The helper starts the real wipora with a settings
// folder of its own, watches it from outside as a user or a screen-saver daemon would (its
// windows, their class hints, places and sizes, the pixels on the screen, its exit status and
// what it printed), drives it with real input through XTest, and makes windows of its own: a
// known desktop picture, preview hosts, a daemon's window.
//
// Every wait polls for its condition and gives up after a timeout, so no scenario can hang.
#include "../common/Pictures.h"
#include "../common/Waiting.h"
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wipora::x11test {

using namespace std::chrono_literals;
using waiting::Milliseconds;
using waiting::PromptWait;
using waiting::QuietWait;
using waiting::WaitUntil;

using testing::Crop;
using testing::DistinctPicture;
using testing::Equal;
using testing::Filled;
using testing::SamePixels;
using testing::SamePixelsWithin;
using testing::WipedOnce;

// ---------------------------------------------------------------------------------------------
// The program under test

class WiporaProcess {
public:
    // A settings folder of its own (XDG_CONFIG_HOME); with settings, written as
    // wipora/Wipora.ini first, byte for byte.
    explicit WiporaProcess(std::optional<std::string_view> settings = std::nullopt);
    ~WiporaProcess();
    WiporaProcess(const WiporaProcess&) = delete;
    WiporaProcess& operator=(const WiporaProcess&) = delete;

    // Starts the program once with these arguments, and these variables set in its
    // environment (an empty value removes the variable).
    void Start(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& environment = {});
    bool Running();
    void Signal(int signal);
    // The exit status, or nullopt when the process still runs after the timeout (or was
    // ended by a signal).
    std::optional<int> WaitForExit(Milliseconds timeout = PromptWait);
    // What the program wrote to stderr, and to stdout, so far.
    std::string Errors() const;
    std::string Output() const;
    const std::filesystem::path& ConfigHome() const { return configHome_; }
    // HOME for a host's run whose user lets hacks show the desktop (grabDesktopImages in a
    // ~/.xscreensaver of its own), as the pair Start takes.
    std::pair<std::string, std::string> HomeAllowingDesktopImages() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path configHome_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    bool signalled_ = false;
};

// Starts wipora with the arguments and waits for its end: the exit status, or nullopt when it
// still runs after the timeout (it is then killed).
std::optional<int> RunToEnd(const std::vector<std::string>& args, Milliseconds timeout = PromptWait);

// ---------------------------------------------------------------------------------------------
// The display

class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    Display* Get() const { return display_; }
    ::Window Root() const { return DefaultRootWindow(display_); }
    // The screen's size as it is now.
    int Width() const;
    int Height() const;

    // What the screen shows in the rectangle.
    Surface Read(const Rect& area) const;
    // The picture as the screen's pixels hold it: each channel rounded to the nearest of the
    // values its bits give (the picture itself at depth 24). What the test draws shows so, and
    // so does what the program draws from colours it read off the screen.
    Surface AsShown(const Surface& picture) const;

    // An override-redirect window at the rectangle showing the picture from its top-left
    // corner (the server repaints it from a pixmap, with no help from us); mapped, and shown
    // on the screen, when this returns.
    ::Window ShowPicture(const Surface& picture, const Rect& place);
    // A picture kept on the server, as a daemon keeps its screenshot.
    Pixmap MakePixmap(const Surface& picture);
    void Destroy(::Window window);

    // Windows, as the program made them.
    std::vector<::Window> Children(::Window parent) const;
    // The first window, depth first from the root, whose class hint has this class.
    std::optional<::Window> FindByClass(std::string_view windowClass) const;
    // A viewable window, depth first from the root, whose title (_NET_WM_NAME, else WM_NAME)
    // is this; WaitForTitled waits for one.
    std::optional<::Window> FindTitled(std::string_view title) const;
    std::optional<::Window> WaitForTitled(std::string_view title, Milliseconds timeout = PromptWait) const;
    // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
    void AskToClose(::Window window);
    // Waits for the program's message or error box (titled "Wipora Saver") and closes it;
    // false when none appeared.
    bool DismissMessageBox();
    // The window's place within its parent and its size; nullopt when it is gone.
    std::optional<Rect> Geometry(::Window window) const;
    // The window's place on the screen and its size; nullopt when it is gone.
    std::optional<Rect> PlaceOnScreen(::Window window) const;
    bool Viewable(::Window window) const;
    bool OverrideRedirect(::Window window) const;
    // Waits until wipora's saver window is on the screen.
    std::optional<::Window> WaitForSaverWindow() const;
    // Waits until the parent has a viewable child.
    std::optional<::Window> WaitForChild(::Window parent) const;

    // Gives the screen this size through RandR, as xrandr does: its one output shows a mode of
    // that size, made when the server has none. The server's first size is its largest.
    void ResizeScreen(int width, int height);

    // Whether the keyboard and the pointer are free: no other client holds a grab on them.
    bool CanGrabInput();

    // Real input, through XTest.
    void PressKey(unsigned long keysym);
    void Click(unsigned button);
    void MovePointer(int x, int y);

private:
    // A channel of the default visual: where its bits lie and its largest value.
    struct Channel {
        int shift;
        unsigned long max;
    };
    static Channel ChannelOf(unsigned long mask);
    unsigned long Encode(std::uint32_t bgr) const;
    std::uint32_t Decode(unsigned long pixel) const;

    std::optional<::Window> FindFirst(const std::function<bool(::Window)>& match) const;
    std::string Title(::Window window) const;

    Display* display_;
    Channel red_, green_, blue_;
};

// Whether no row of `shown` from `fromRow` on is the same row of `desktop`: nothing of the desktop
// shows there.
::testing::AssertionResult NoRowOf(const Surface& desktop, const Surface& shown, int fromRow);

// A window's id as the hosts write it on a command line.
std::string Hex(unsigned long id);

// What the program prints where it has no box to show a message in: one line after its title.
std::string Printed(std::string_view message);

// What a file holds, byte for byte; empty when there is none.
std::string FileText(const std::filesystem::path& file);

// ---------------------------------------------------------------------------------------------
// Pictures

// A picture of the program's, decoded from assets/.
Surface AssetPicture(std::string_view file);

} // namespace wipora::x11test
