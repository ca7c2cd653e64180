// The X11 backend's system services:
// - instance lock: a file lock per X display in the user's runtime folder (DisplayContext.cpp);
//   none in a hosted run, where the daemon runs one instance per monitor and its settings
//   program one more for its preview
// - the saver lookup: a window with the class hint "TfrmWipora" anywhere in the root's tree
// - the preview host: mapped and measured, once its MapNotify has come (a second at most); a
//   number that names no window gives nullopt
// - message and error boxes: the dialog toolkit's (GTK's, which the entry gives), started only
//   then; a line on stderr where the toolkit finds no display or the system has none, and in a
//   daemon's hack run, there in English
// - the settings dialog in the toolkit; the message loops, the toolkit's for the dialog and the
//   saver's on the connection (EventLoop.cpp)
// - the settings file at $XDG_CONFIG_HOME/wipora/Wipora.ini (settings/SettingsPath); which
//   settings a run uses is the launch's (ResolveSaverOptions)
// - pictures linked in from assets/ (Pictures.h)
// - the screen: the root window's size (or the hack host's), kept from ConfigureNotify
//   (DisplayContext.cpp); the monitors RandR 1.5 reports, else Xinerama's, else one of the
//   root's size (a daemon's window is one monitor, a preview pane smaller than the primary
//   stands for it); the snapshot (Snapshot.cpp), in a hosted run the host's picture by the
//   user's image settings; the cursor hidden by XFixes where the server has it, else by a blank
//   cursor on the saver window
// - imgMain in an MIT-SHM segment where the default visual holds pixels as surfaces do (32-bit
//   BGRX) and the server can attach our memory, else in plain memory
// Missing: without a display, message and error boxes are stderr lines, unseen when no terminal
// is attached; an error box raised while the saver's override-redirect window is up would lie
// under it (only FormCreate raises, before the window maps).
// Before any Xlib header, whose X.h makes Button1 and Button2 macros: the dialog's controls.
#include "platform/OptionWindow.h"

#include "backends/x11/Platform.h"

#include "backends/posix/Pictures.h"
#include "backends/posix/Session.h"
#include "backends/x11/ErrorTrap.h"
#include "backends/x11/EventLoop.h"
#include "backends/x11/SaverWindow.h"
#include "backends/x11/SharedImage.h"
#include "backends/x11/Snapshot.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/Text.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace wipora::x11 {
namespace {

// How long a host being mapped may take: a window manager sizes and places a window before it
// maps it, and one that never does must not hold the preview up.
constexpr auto HostMapWait = std::chrono::seconds(1);

bool HasSaverClass(Display* display, ::Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return false;
    const bool saver = hint.res_class && std::strcmp(hint.res_class, SaverWindowClass) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return saver;
}

// A host shows what its hacks print to people who may read no Japanese: of our messages, which
// say the same in English in their last brackets ("… (cannot open the X display :1)."), a
// hosted run prints the English alone.
std::string InEnglish(std::string_view text)
{
    const bool stop = text.ends_with(").");
    const std::string_view body = stop ? text.substr(0, text.size() - 1) : text;
    const std::size_t open = body.rfind(" (");
    if (!body.ends_with(')') || open == std::string_view::npos) return std::string(text);
    return std::string(body.substr(open + 2, body.size() - open - 3)) + (stop ? "." : "");
}

} // namespace

X11Platform::X11Platform(DialogToolkit& toolkit, HackHost host) : toolkit_(toolkit), context_(host) {}

bool X11Platform::TakeInstanceLock() { return context_.TakeInstanceLock(); }

bool X11Platform::SaverWindowExists()
{
    Connection& connection = context_.Connected();
    Display* display = connection.Get();
    // Depth first through the whole tree: behind a window manager a saver's window may stand
    // inside frames, and windows may vanish while we look (their errors are only counted).
    std::vector<::Window> pending{connection.Root()};
    while (!pending.empty()) {
        const ::Window window = pending.back();
        pending.pop_back();
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) continue;
        const std::vector<::Window> found(children, children + count);
        XFree(children);
        for (const ::Window child : found) {
            if (HasSaverClass(display, child)) return true;
            pending.push_back(child);
        }
    }
    return false;
}

std::optional<Rect> X11Platform::ShowPreviewHost(WindowId host)
{
    // Shown first, then measured: a host may take its size as it is shown, from its window
    // manager, which maps it only then; an unmapped host is measured once it is mapped. Asking
    // about a window that is gone only gives a counted error.
    Display* display = context_.Connected().Get();
    if (host <= 0) return std::nullopt;
    const auto window = static_cast<::Window>(host);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    if (attributes.map_state == IsUnmapped) {
        // The preview window selects the same on its host.
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        WaitForMapNotify(display, window, std::chrono::steady_clock::now() + HostMapWait);
        if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    }
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
    return Rect{x, y, attributes.width, attributes.height};
}

bool X11Platform::ToolkitReady()
{
    // The toolkit's start (GTK's) replaces the handler of a lost display with its own; ours
    // goes back over it, and GTK's handler of X errors, which its own error traps need, stays.
    if (!toolkit_.Ready()) return false;
    InstallDisplayLostHandler();
    return true;
}

bool X11Platform::BoxesShown()
{
    // Under a daemon the screen is the daemon's: a box there would wait unseen behind it, and
    // the daemon shows what a hack prints.
    return !context_.Hosted() && ToolkitReady();
}

void X11Platform::ShowMessage(std::string_view text)
{
    if (BoxesShown()) toolkit_.ShowMessage(text);
    else posix::PrintLine(text);
}

void X11Platform::ShowError(std::string_view text)
{
    if (BoxesShown()) toolkit_.ShowError(text);
    else posix::PrintLine(context_.Hosted() ? InEnglish(text) : std::string(text));
}

void X11Platform::RunMessageLoop() { x11::RunMessageLoop(context_, toolkit_); }

void X11Platform::ExitProcess(int status) { std::_Exit(status); }

std::filesystem::path X11Platform::SettingsPath() { return posix::SettingsFile(); }
std::filesystem::path X11Platform::SettingsPathToSave() { return posix::SettingsFileToSave(); }
std::span<const std::uint8_t> X11Platform::Picture(std::string_view name) { return posix::CarriedBitmap(name); }
void X11Platform::ReleasePictures() { posix::ReleaseCarriedPictures(); }

int X11Platform::ScreenWidth() { return context_.Screen().w; }
int X11Platform::ScreenHeight() { return context_.Screen().h; }

std::vector<Rect> X11Platform::Monitors()
{
    Connection& connection = context_.Connected();
    // A daemon's window is one monitor's: the daemon runs one instance on each. A preview pane
    // stands for the primary monitor.
    if (const auto& miniature = context_.Miniature()) return {{0, 0, miniature->w, miniature->h}};
    if (context_.Hosted() && context_.HackHostWindow() != connection.Root()) return {context_.Screen()};
    std::vector<Rect> monitors = connection.Monitors();
    if (monitors.empty()) monitors.push_back(context_.Screen());
    return monitors;
}

bool X11Platform::CopyScreen(Surface& into, const Rect& area)
{
    Connection& connection = context_.Connected();
    if (!context_.Hosted()) return x11::CopyScreen(connection, context_.ScreenWindow(), area, into);
    CopyHostPicture(connection, context_.ScreenWindow(), area, context_.Miniature(), into);
    return true;
}

Surface X11Platform::CreateShownSurface(int width, int height)
{
    Connection& connection = context_.Connected();
    Display* display = connection.Get();
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const int depth = DefaultDepth(display, DefaultScreen(display));
    // Only memory in the surface's own layout, row after row, can be the surface; a miniature is
    // shown shrunk, never from its own memory.
    if (width > 0 && height > 0 && !context_.Miniature() && connection.HasShm() && connection.FormatOf(visual, depth).SameAsSurface())
        if (auto image = SharedImage::Create(display, visual, depth, width, height);
            image && image->Image()->bytes_per_line == width * static_cast<int>(sizeof(std::uint32_t)))
            return Surface(width, height, std::move(image));
    return Surface(width, height);
}

void X11Platform::HideCursor() { SetCursorHidden(true); }
void X11Platform::ShowCursor() { SetCursorHidden(false); }

void X11Platform::SetCursorHidden(bool hidden)
{
    // In a daemon's window the daemon owns the cursor, as it owns the input.
    if (context_.Hosted()) return;
    context_.SetCursorHidden(hidden);
    Connection& connection = context_.Connected();
    if (connection.HasXFixes()) {
        if (hidden) XFixesHideCursor(connection.Get(), connection.Root());
        else XFixesShowCursor(connection.Get(), connection.Root());
        XFlush(connection.Get());
    } else if (X11SaverWindow* window = context_.SaverWindow()) {
        window->ApplyCursor();
    }
}

std::unique_ptr<SaverWindow> X11Platform::CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params)
{
    return std::make_unique<X11SaverWindow>(*this, context_, events, params);
}

std::unique_ptr<OptionWindow> X11Platform::CreateOptionWindow(OptionWindowEvents& events)
{
    if (!ToolkitReady()) {
        // The connection's own message says why there is no display; GTK's failure on one
        // that answers is rarer.
        context_.Connected();
        throw Exception("GTK を開始できません (cannot start GTK)");
    }
    return toolkit_.CreateOptionWindow(*this, events);
}

} // namespace wipora::x11
