/*
 * Replaces the system with fields that a test sets beforehand and reads afterwards. FakePlatform
 * answers the program's questions from its public settings and logs what it is asked to do. The
 * windows it creates belong to the caller, while raw pointers to the latest ones let a test
 * inspect or drive them. The option window gets the platform itself, so exceptions from dispatched
 * user actions end up in the platform's list of errors. EncodeDib and NumberedPicture supply the
 * picture bytes it hands out.
 */
#pragma once
// A recording stand-in for the system, for tests of the forms and the launch.
#include "options/OptionDesign.h"
#include "platform/Application.h"
#include "platform/OptionWindow.h"
#include "platform/Platform.h"
#include "platform/SaverWindow.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace wipora::testing {

// Thrown by the fake ExitProcess, so a test sees the exit and the handler stops there.
struct ProcessExit {
    int status;
};

// Records calls without drawing. The events object given to CreateSaverWindow isn't passed on, so
// this window never calls back into the form.
class FakeSaverWindow final : public SaverWindow {
public:
    explicit FakeSaverWindow(const WindowParams& params) : params(params) {}
    void SetBounds(const Rect& r) override { bounds = r; }
    // Only the surface's address is kept, so later drawing into it shows through `image`, and the
    // surface must outlive any use of that pointer.
    void SetImage(const Surface& s, const Rect& placement) override { image = &s; imagePlacement = placement; }
    // Rectangles are kept in call order, empty or repeated ones included, so a test can check each
    // update.
    void Present(const Rect& r) override { presented.push_back(r); }
    void SetTimer(int ms) override { timerMs = ms; }
    void Show() override { shown = true; }

    WindowParams params;
    Rect bounds{0, 0, 400, 300};
    const Surface* image = nullptr;
    Rect imagePlacement;
    std::vector<Rect> presented;
    int timerMs = 0;
    bool shown = false;
};

// Encodes a picture as a bottom-up 24-bit device-independent bitmap, as resources carry them.
inline std::vector<std::uint8_t> EncodeDib(const Surface& picture)
{
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 + 3) /
    // 4 * 4 = 16, while a width of 8 needs 24 and stays at 24.
    const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * 3 + 3) / 4 * 4;
    // The vector starts zeroed, so the row padding and the header fields not set below, such as
    // the compression, are 0.
    std::vector<std::uint8_t> dib(40 + stride * picture.Height());
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        // Writes the low byte first, whatever the byte order of the machine running the tests.
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(picture.Width()));
    put32(8, static_cast<std::uint32_t>(picture.Height()));
    // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes stay 0.
    dib[12] = 1;
    dib[14] = 24;
    for (int y = 0; y < picture.Height(); ++y) {
        // A positive height in the header means the bottom row comes first. With height 4, row y =
        // 0 goes to stored row 3 and y = 3 to stored row 0.
        std::uint8_t* row = dib.data() + 40 + stride * (picture.Height() - 1 - y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t pixel = picture.Pixel(x, y);
            // The pixel's lowest byte goes first and its highest byte is dropped, since the format
            // holds three bytes per pixel.
            row[3 * x] = static_cast<std::uint8_t>(pixel);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    return dib;
}

// A picture in which no two pixels are alike (up to 4096 x 256), so a rectangle taken from the
// wrong place shows.
inline Surface NumberedPicture(int width, int height)
{
    Surface picture(width, height);
    // The three channels together hold 12 bits of x and 8 of y. For x = 300, y = 18 they are 300 &
    // 0xFF = 44, 1 | 2 << 4 = 33 and 18.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(x & 0xFF, (x >> 8 & 0x0F) | (y & 0x0F) << 4, y & 0xFF));
    return picture;
}

// The dialog's controls as the real ones behave: they start as designed, speed buttons of a
// group release each other, and the slider and the check box report their changes, also those
// that the form makes. The user's actions go through Dispatch, as the system's events do.
class FakeOptionWindow final : public OptionWindow {
public:
    // Fields are set directly, so construction raises no event. The platform and the events object
    // are held by reference and must outlive the window's use of them.
    FakeOptionWindow(Platform& platform, OptionWindowEvents& events) : platform_(platform), events_(events)
    {
        for (const ControlDesign& row : OptionDesign)
            if (row.kind == ControlKind::SpeedButton && row.value) down.insert(row.control);
        trackBarPosition = DesignOf(OptionControl::TrackBar1).value;
        checked = DesignOf(OptionControl::CheckBox1).value != 0;
        staticText = DesignOf(OptionControl::StaticText1).caption;
        statusText = DesignOf(OptionControl::StatusBar1).caption;
    }

    void Show() override { shown = true; }
    void Close() override { closed = true; }
    void SetDown(OptionControl speedButton) override
    {
        // Compares groups, not controls, so buttons of other groups stay down.
        std::erase_if(down, [&](OptionControl other) { return DesignOf(other).group == DesignOf(speedButton).group; });
        down.insert(speedButton);
    }
    void SetTrackBarPosition(int position) override
    {
        position = std::clamp(position, PowerSetting.low, PowerSetting.high);
        if (position == trackBarPosition) return;
        trackBarPosition = position;
        // Called without Dispatch, unlike the user's actions: an exception from the handler passes
        // to whoever set the position.
        events_.TrackBar1Change(position);
    }
    void SetChecked(bool value) override
    {
        if (value == checked) return;
        checked = value;
        events_.CheckBox1Click(value);
    }
    void SetStaticText(std::string_view text) override { staticText = text; }
    void SetStatusText(std::string_view text) override { statusText = text; }
    void SetImage(OptionControl image, const Surface& picture) override { images[image] = &picture; }
    void Repaint(OptionControl image) override { ++repaints[image]; }
    void SetTimer(int intervalMs) override { timerMs = intervalMs; }
    void OpenWebAddress(std::string_view address) override { openedAddresses.emplace_back(address); }

    // The user's actions.
    void Click(OptionControl control)
    {
        const ControlDesign& row = DesignOf(control);
        if (control == OptionControl::CheckBox1) {
            // The box changes before the handler runs, so the handler gets the new state and finds
            // the same value in the window.
            checked = !checked;
            Dispatch(platform_, [&] { events_.CheckBox1Click(checked); });
            return;
        }
        if (row.group != 0) SetDown(control);
        // A control without a click handler in its design does nothing more here.
        if (const auto handler = row.click) Dispatch(platform_, [this, handler] { (events_.*handler)(); });
    }
    void DragSlider(int position)
    {
        trackBarPosition = position;
        Dispatch(platform_, [&] { events_.TrackBar1Change(position); });
    }
    void Hover(OptionControl control)
    {
        if (const auto handler = DesignOf(control).mouseMove) Dispatch(platform_, [this, handler] { (events_.*handler)(); });
    }
    // Runs the handler once, whether or not a timer interval has been set, so tests need no
    // waiting.
    void Tick() { Dispatch(platform_, [&] { events_.Timer1Timer(); }); }

    bool shown = false;
    bool closed = false;
    std::set<OptionControl> down;
    int trackBarPosition = 0;
    bool checked = false;
    std::string staticText;
    std::string statusText;
    std::map<OptionControl, const Surface*> images;
    std::map<OptionControl, int> repaints;
    int timerMs = 0;
    std::vector<std::string> openedAddresses;

private:
    Platform& platform_;
    OptionWindowEvents& events_;
};

// Not final, so a test can derive from it and override single calls.
class FakePlatform : public Platform {
public:
    // Reports the setting without changing it, so repeated calls agree until a test changes
    // `lockFree`.
    bool TakeInstanceLock() override { return lockFree; }
    bool SaverWindowExists() override { return saverRunning; }
    std::optional<Rect> ShowPreviewHost(WindowId host) override
    {
        // Recorded before the lookup, so hosts that don't exist are logged too.
        shownHosts.push_back(host);
        auto found = hosts.find(host);
        if (found == hosts.end()) return std::nullopt;
        return found->second;
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    void RunMessageLoop() override { ++loopsRun; }
    // Throwing keeps the [[noreturn]] promise without ending the test process.
    [[noreturn]] void ExitProcess(int status) override { throw ProcessExit{status}; }

    std::filesystem::path SettingsPath() override { return settingsPath; }
    std::span<const std::uint8_t> Picture(std::string_view name) override
    {
        auto found = pictures.find(std::string(name));
        if (found == pictures.end()) throw std::runtime_error("no picture " + std::string(name));
        // The span points into the stored vector, so replacing or erasing that entry while the
        // span is in use would leave it dangling.
        return found->second;
    }

    int ScreenWidth() override { return screen.Width(); }
    int ScreenHeight() override { return screen.Height(); }
    bool CopyScreen(Surface& into) override
    {
        // Counts attempts, including those that `screenCopyWorks` makes fail; a failed copy leaves
        // `into` untouched.
        ++screenCopies;
        if (!screenCopyWorks) return false;
        // Copies only the part both surfaces share, so a larger target keeps its pixels beyond the
        // screen.
        for (int y = 0; y < std::min(into.Height(), screen.Height()); ++y)
            for (int x = 0; x < std::min(into.Width(), screen.Width()); ++x) into.SetPixel(x, y, screen.Pixel(x, y));
        return true;
    }
    // The count falls on hiding and rises on showing, so 0 at the end means the calls were
    // balanced.
    void HideCursor() override { --cursorCount; }
    void ShowCursor() override { ++cursorCount; }

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents&, const WindowParams& params) override
    {
        auto window = std::make_unique<FakeSaverWindow>(params);
        // The raw pointer is taken before ownership goes to the caller. It isn't cleared when the
        // window is destroyed.
        saverWindow = window.get();
        // A copy of the parameters stays readable after the window is gone.
        saverWindowsMade.push_back(params);
        return window;
    }
    std::unique_ptr<OptionWindow> CreateOptionWindow(OptionWindowEvents& events) override
    {
        auto window = std::make_unique<FakeOptionWindow>(*this, events);
        optionWindow = window.get();
        ++optionWindowsMade;
        return window;
    }

    // What the fake system is.
    bool lockFree = true;
    bool saverRunning = false;
    std::map<WindowId, Rect> hosts;
    std::filesystem::path settingsPath = "Wipora.ini";
    // The saver's pictures are small stand-ins; the saver's own tests give full-size ones.
    std::map<std::string, std::vector<std::uint8_t>> pictures{{"ANIM", EncodeDib(NumberedPicture(1424, 153))},
                                                              {"COLOR", EncodeDib(NumberedPicture(8, 4))},
                                                              {"ALPHA", EncodeDib(NumberedPicture(8, 4))},
                                                              {"WIPORA", EncodeDib(NumberedPicture(4, 4))},
                                                              {"PREV", EncodeDib(NumberedPicture(8, 4))}};
    // The reported screen size comes from this surface, so replacing it changes the size and the
    // copied pixels together.
    Surface screen{64, 48};
    bool screenCopyWorks = true;

    // What happened.
    std::vector<WindowId> shownHosts;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    int loopsRun = 0;
    int screenCopies = 0;
    int cursorCount = 0;
    // The latest windows, valid while their form lives.
    FakeSaverWindow* saverWindow = nullptr;
    FakeOptionWindow* optionWindow = nullptr;
    std::vector<WindowParams> saverWindowsMade;
    int optionWindowsMade = 0;
};

} // namespace wipora::testing
