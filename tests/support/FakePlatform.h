#pragma once
// A recording stand-in for the system, for tests of the forms and the launch.
#include "FakeOptionWindow.h"
#include "FakeSaverWindow.h"
#include "TestPictures.h"
#include "platform/Platform.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace wipora::testing {

// Thrown by the fake ExitProcess, so a test sees the exit and the handler stops there.
struct ProcessExit {
    int status;
};

// Pixels a fake system lends a surface.
class LentPixels final : public PixelMemory {
public:
    LentPixels(int width, int height) : pixels_(static_cast<std::size_t>(width) * height) {}
    std::uint32_t* Pixels() override { return pixels_.data(); }

private:
    std::vector<std::uint32_t> pixels_;
};

class FakePlatform : public Platform {
public:
    bool TakeInstanceLock() override { return lockFree; }
    bool SaverWindowExists() override { return saverRunning; }
    std::optional<Rect> ShowPreviewHost(WindowId host) override
    {
        shownHosts.push_back(host);
        auto found = hosts.find(host);
        if (found == hosts.end()) return std::nullopt;
        return found->second;
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ShowError(std::string_view text) override { errors.emplace_back(text); }
    void RunMessageLoop() override { ++loopsRun; }
    [[noreturn]] void ExitProcess(int status) override { throw ProcessExit{status}; }

    std::filesystem::path SettingsPath() override { return settingsPath; }
    std::span<const std::uint8_t> Picture(std::string_view name) override
    {
        auto found = pictures.find(std::string(name));
        if (found == pictures.end()) throw std::runtime_error("no picture " + std::string(name));
        return found->second;
    }

    int ScreenWidth() override { return Monitors().front().w; }
    int ScreenHeight() override { return Monitors().front().h; }
    std::vector<Rect> Monitors() override { return monitors.empty() ? std::vector<Rect>{ScreenPlace()} : monitors; }
    bool CopyScreen(Surface& into, const Rect& area) override
    {
        ++screenCopies;
        copiedAreas.push_back(area);
        if (!screenCopyWorks) return false;
        const Rect place = ScreenPlace();
        for (int y = 0; y < std::min(into.Height(), area.h); ++y)
            for (int x = 0; x < std::min(into.Width(), area.w); ++x) {
                const int fromX = area.x + x - place.x, fromY = area.y + y - place.y;
                if (fromX >= 0 && fromY >= 0 && fromX < place.w && fromY < place.h) into.SetPixel(x, y, screen.Pixel(fromX, fromY));
            }
        return true;
    }
    // As a backend's: in memory of the system's own, all black.
    Surface CreateShownSurface(int width, int height) override
    {
        shownSurfacesMade.push_back({0, 0, width, height});
        auto memory = std::make_unique<LentPixels>(width, height);
        lentPixels.push_back(memory.get());
        return Surface(width, height, std::move(memory));
    }
    void HideCursor() override { --cursorCount; }
    void ShowCursor() override { ++cursorCount; }

    std::unique_ptr<SaverWindow> CreateSaverWindow(SaverWindowEvents&, const WindowParams& params) override
    {
        auto window = std::make_unique<FakeSaverWindow>(params);
        saverWindow = window.get();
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
    // What the screen shows, its top-left corner at screenOrigin in screen coordinates.
    Surface screen{64, 48};
    struct {
        int x = 0, y = 0;
    } screenOrigin;
    // The monitors, the primary first; none stands for one showing the whole screen picture.
    std::vector<Rect> monitors;
    bool screenCopyWorks = true;
    Rect ScreenPlace() const { return {screenOrigin.x, screenOrigin.y, screen.Width(), screen.Height()}; }

    // What happened.
    std::vector<WindowId> shownHosts;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    int loopsRun = 0;
    int screenCopies = 0;
    std::vector<Rect> copiedAreas;
    std::vector<Rect> shownSurfacesMade;
    std::vector<const PixelMemory*> lentPixels;
    int cursorCount = 0;
    // The latest windows, valid while their form lives.
    FakeSaverWindow* saverWindow = nullptr;
    FakeOptionWindow* optionWindow = nullptr;
    std::vector<WindowParams> saverWindowsMade;
    int optionWindowsMade = 0;
};

} // namespace wipora::testing
