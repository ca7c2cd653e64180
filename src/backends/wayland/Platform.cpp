// The Wayland backend's system services:
// - instance lock: a file lock per Wayland display in the user's runtime folder
//   (DisplayContext.cpp)
// - no saver lookup and no preview host: the preview is X11's (the entry picks X11 for "/p")
// - message and error boxes: the dialog toolkit's (GTK's on its own Wayland backend, which the
//   entry gives), started only then; lines on stderr where it cannot start there
// - the settings dialog in the toolkit; the message loops, the toolkit's for the dialog and
//   the saver's on the connection (EventLoop.cpp); a compositor that goes away ends the run
//   with 0
// - the settings file at $XDG_CONFIG_HOME/wipora/Wipora.ini (posix), pictures linked in
//   (posix/Pictures.h)
// - the monitors: every output, each at its full pixel size, side by side from the first the
//   compositor announced; an output's pixels through screencopy (Snapshot.cpp); the cursor
//   hidden over the saver's covers
// - without the layer shell, screencopy or an output, or with a capture refused, the saver
//   says so in one line on stderr and ends with 1 before any surface shows
// Missing: an error box raised while the saver's covers are up would lie under them (only
// FormCreate raises, before they are made).
// Before any Xlib header, whose X.h makes Button1 and Button2 macros: the dialog's controls.
#include "platform/OptionWindow.h"

#include "backends/wayland/Platform.h"

#include "backends/posix/Pictures.h"
#include "backends/posix/Session.h"
#include "backends/wayland/EventLoop.h"
#include "backends/wayland/Protocols.h"
#include "backends/wayland/SaverWindow.h"
#include "backends/wayland/ShownPicture.h"
#include "backends/wayland/Snapshot.h"
#include "framework/Exceptions.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace wipora::wayland {

bool WaylandPlatform::TakeInstanceLock() { return context_.TakeInstanceLock(); }

bool WaylandPlatform::SaverWindowExists() { return false; }
std::optional<Rect> WaylandPlatform::ShowPreviewHost(WindowId) { return std::nullopt; }

void WaylandPlatform::ShowMessage(std::string_view text)
{
    if (toolkit_.Ready()) toolkit_.ShowMessage(text);
    else posix::PrintLine(text);
}

void WaylandPlatform::ShowError(std::string_view text)
{
    if (toolkit_.Ready()) toolkit_.ShowError(text);
    else posix::PrintLine(text);
}

void WaylandPlatform::Refuse(std::string_view why)
{
    posix::PrintLine(why);
    ExitProcess(1);
}

void WaylandPlatform::RunMessageLoop()
{
    // A compositor that went away ends the saver as its screen has.
    if (!wayland::RunMessageLoop(context_, toolkit_)) ExitProcess(0);
}

void WaylandPlatform::ExitProcess(int status) { std::_Exit(status); }

std::filesystem::path WaylandPlatform::SettingsPath() { return posix::SettingsFile(); }
std::filesystem::path WaylandPlatform::SettingsPathToSave() { return posix::SettingsFileToSave(); }
std::span<const std::uint8_t> WaylandPlatform::Picture(std::string_view name) { return posix::CarriedBitmap(name); }
void WaylandPlatform::ReleasePictures() { posix::ReleaseCarriedPictures(); }

void WaylandPlatform::RequireSaverServices()
{
    try {
        context_.Connected();
    } catch (const Exception& failure) {
        Refuse(failure.what());
    }
    Connection& connection = context_.Connected();
    std::string missing;
    for (const auto& [offered, name] :
         {std::pair{connection.LayerShell() != nullptr, "zwlr_layer_shell_v1"},
          std::pair{connection.Screencopy() != nullptr, "zwlr_screencopy_manager_v1"}, std::pair{connection.Shm() != nullptr, "wl_shm"},
          std::pair{connection.Compositor() != nullptr, "wl_compositor 4"}})
        if (!offered) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        Refuse("この Wayland コンポジターではセーバーを表示できません (the Wayland compositor lacks " + missing +
               ", which the saver needs: run it on sway or another wlroots compositor)");
    const bool anyOutput = std::any_of(connection.Outputs().begin(), connection.Outputs().end(), [](const auto& output) {
        return !output->gone && output->PixelWidth() > 0 && output->PixelHeight() > 0;
    });
    if (!anyOutput) Refuse("画面がありません (the Wayland compositor has no output to cover)");
}

void WaylandPlatform::PlaceOutputs()
{
    Connection& connection = context_.Connected();
    int right = 0;
    for (const auto& output : connection.Outputs())
        if (!output->place.Empty()) right = std::max(right, output->place.x + output->place.w);
    for (const auto& output : connection.Outputs()) {
        if (output->gone || !output->place.Empty() || output->PixelWidth() <= 0 || output->PixelHeight() <= 0) continue;
        output->place = {right, 0, output->PixelWidth(), output->PixelHeight()};
        right += output->place.w;
    }
}

std::vector<Rect> WaylandPlatform::Monitors()
{
    RequireSaverServices();
    PlaceOutputs();
    std::vector<Rect> monitors;
    for (const auto& output : context_.Connected().Outputs())
        if (!output->gone && !output->place.Empty()) monitors.push_back(output->place);
    return monitors;
}

int WaylandPlatform::ScreenWidth()
{
    int width = 0;
    for (const Rect& monitor : Monitors()) width = std::max(width, monitor.x + monitor.w);
    return width;
}

int WaylandPlatform::ScreenHeight()
{
    int height = 0;
    for (const Rect& monitor : Monitors()) height = std::max(height, monitor.y + monitor.h);
    return height;
}

bool WaylandPlatform::CopyScreen(Surface& into, const Rect& area)
{
    const CopyResult result = wayland::CopyScreen(context_.Connected(), area, into);
    if (result == CopyResult::Copied) return true;
    Refuse(result == CopyResult::NoMemory
               ? NoSharedMemory
               : "画面を取り込めません (the Wayland compositor refused to capture an output through zwlr_screencopy_manager_v1)");
}

Surface WaylandPlatform::CreateShownSurface(int width, int height)
{
    auto picture = ShownPicture::Create(context_.Connected().Shm(), width, height);
    if (!picture) Refuse(NoSharedMemory);
    context_.SetPicture(picture.get());
    return Surface(width, height, std::move(picture));
}

std::unique_ptr<SaverWindow> WaylandPlatform::CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params)
{
    return std::make_unique<WaylandSaverWindow>(*this, context_, events, params);
}

std::unique_ptr<OptionWindow> WaylandPlatform::CreateOptionWindow(OptionWindowEvents& events)
{
    if (!toolkit_.Ready()) throw Exception("GTK を開始できません (cannot start GTK)");
    return toolkit_.CreateOptionWindow(*this, events);
}

} // namespace wipora::wayland
