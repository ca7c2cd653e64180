// The X11 backend's system services:
// - instance lock: a file lock per X display in the user's runtime folder (posix/InstanceLock);
//   none in a hosted run, where the daemon runs one instance per monitor and its settings
//   program one more for its preview
// - the saver lookup: a window with the class hint "TfrmWipora" anywhere in the root's tree
// - the preview host: mapped and measured, once its MapNotify has come (a second at most); a
//   number that names no window gives nullopt
// - message and error boxes: GTK message dialogs (MessageBox.cpp), GTK loaded and started only
//   then (GtkLibrary.h); a line on stderr where GTK finds no display or the system has no GTK,
//   and in a daemon's hack run, there in English
// - the settings dialog in GTK (OptionWindow.cpp); its message loop is GTK's main loop until it
//   closes. The saver's loop: poll(2) on the connection until the next tick is due, never a
//   busy wait
// - the settings file at $XDG_CONFIG_HOME/wipora/Wipora.ini (settings/SettingsPath); which
//   settings a run uses is the launch's (ResolveSaverOptions)
// - pictures linked in from assets/ (Pictures.h)
// - the screen: the root window's size (or the hack host's), kept from ConfigureNotify; the
//   monitors RandR 1.5 reports, else Xinerama's, else one of the root's size (a daemon's
//   window is one monitor, a preview pane smaller than the primary stands for it); the snapshot (Snapshot.cpp), in a hosted run the host's
//   picture by the user's image settings; the cursor hidden by XFixes where the server has it, else by a blank cursor on the saver window
// - imgMain in an MIT-SHM segment where the default visual holds pixels as surfaces do (32-bit
//   BGRX) and the server can attach our memory, else in plain memory
// Missing: without a display, message and error boxes are stderr lines, unseen when no terminal
// is attached; an error box raised while the saver's override-redirect window is up would lie
// under it (only FormCreate raises, before the window maps).
// Before any Xlib header, whose X.h makes Button1 and Button2 macros.
#include "backends/gtk/OptionWindow.h"

#include "backends/x11/Platform.h"

#include "backends/gtk/MessageBox.h"
#include "backends/posix/Pictures.h"
#include "backends/posix/Session.h"
#include "backends/x11/ErrorTrap.h"
#include "backends/x11/Properties.h"
#include "backends/x11/SaverWindow.h"
#include "backends/x11/SharedImage.h"
#include "backends/x11/Snapshot.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/Text.h"
#include "pixels/Dib.h"
#include "settings/SettingsPath.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
// Last: every GTK call below goes through the loaded library.
#include "backends/gtk/GtkLibrary.h"

namespace wipora::x11 {
namespace {

// How long a host being mapped may take: a window manager sizes and places a window before it
// maps it, and one that never does must not hold the preview up.
constexpr auto HostMapWait = std::chrono::seconds(1);

// Waits for the window's MapNotify, which the caller selected, until the deadline.
void WaitForMapNotify(Display* display, ::Window window, std::chrono::steady_clock::time_point deadline)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    XEvent event;
    // Each check sends what is buffered and reads what has arrived.
    while (!XCheckTypedWindowEvent(display, window, MapNotify, &event)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        ::poll(&connection, 1, static_cast<int>(left));
    }
}

bool HasSaverClass(Display* display, ::Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return false;
    const bool saver = hint.res_class && std::strcmp(hint.res_class, SaverWindowClass) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return saver;
}

// A screen-saver daemon marks its own window as the virtual root, for hacks to draw in.
::Window VirtualRoot(Display* display, ::Window root)
{
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return root;
    ::Window found = root;
    for (unsigned i = 0; i < count && found == root; ++i)
        if (const auto vroot = IdProperty(display, children[i], "__SWM_VROOT", XA_WINDOW)) found = *vroot;
    XFree(children);
    return found;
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

X11Platform::X11Platform(HackHost host) : host_(host) {}

Connection& X11Platform::Connected()
{
    if (!connection_) {
        connection_.emplace();
        if (host_.kind == HackHost::Kind::VirtualRoot) hostWindow_ = VirtualRoot(connection_->Get(), connection_->Root());
        if (host_.kind == HackHost::Kind::GivenWindow) hostWindow_ = static_cast<::Window>(host_.window);
        // The size is read once and then kept up to date from ConfigureNotify (the message
        // loop), which spares a round trip at every tick. A hack host's window has its events
        // selected by the saver window; the root's are selected here.
        if (!host_.Hosted()) XSelectInput(connection_->Get(), connection_->Root(), StructureNotifyMask);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(connection_->Get(), ScreenWindow(), &attributes)) screen_ = {0, 0, attributes.width, attributes.height};
        if (host_.kind == HackHost::Kind::GivenWindow && !HasScreenshotOfItsSize(*connection_, hostWindow_)) {
            std::vector<Rect> monitors = connection_->Monitors();
            XWindowAttributes root{};
            if (monitors.empty() && XGetWindowAttributes(connection_->Get(), connection_->Root(), &root))
                monitors.push_back({0, 0, root.width, root.height});
            if (!monitors.empty() && !screen_.Empty() && screen_.w < monitors.front().w && screen_.h < monitors.front().h)
                miniature_ = monitors.front();
        }
    }
    return *connection_;
}

::Window X11Platform::HackHostWindow()
{
    Connected();
    return hostWindow_;
}

::Window X11Platform::ScreenWindow()
{
    const ::Window host = HackHostWindow();
    return host_.Hosted() ? host : connection_->Root();
}

bool X11Platform::TakeInstanceLock()
{
    if (host_.Hosted()) return true;
    instanceLock_.emplace(posix::UserLockFile(posix::DisplayLockName(XDisplayName(nullptr))));
    return instanceLock_->Held();
}

bool X11Platform::SaverWindowExists()
{
    Display* display = Connected().Get();
    // Depth first through the whole tree: behind a window manager a saver's window may stand
    // inside frames, and windows may vanish while we look (their errors are only counted).
    std::vector<::Window> pending{connection_->Root()};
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
    Display* display = Connected().Get();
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

bool X11Platform::GtkReady()
{
    // Once started, gtk_init_check answers at once; a failed start is tried again. GTK is
    // loaded at its first need. Its start replaces the handler of a lost display with its own;
    // ours goes back over it, and GTK's handler of X errors, which its own error traps need,
    // stays.
    if (!gtk::GtkLoaded() || !gtk_init_check(nullptr, nullptr)) return false;
    InstallDisplayLostHandler();
    return true;
}

bool X11Platform::BoxesShown()
{
    // Under a daemon the screen is the daemon's: a box there would wait unseen behind it, and
    // the daemon shows what a hack prints.
    return !host_.Hosted() && GtkReady();
}

void X11Platform::ShowMessage(std::string_view text)
{
    if (BoxesShown()) gtk::RunMessageBox(gtk::BoxKind::Plain, text, optionWindow_ ? optionWindow_->Widget() : nullptr);
    else posix::PrintLine(text);
}

void X11Platform::ShowError(std::string_view text)
{
    if (BoxesShown()) gtk::RunMessageBox(gtk::BoxKind::Error, text, optionWindow_ ? optionWindow_->Widget() : nullptr);
    else posix::PrintLine(host_.Hosted() ? InEnglish(text) : std::string(text));
}

void X11Platform::RunMessageLoop()
{
    if (optionWindow_) {
        optionWindow_->RunUntilClosed();
        return;
    }
    if (!saverWindow_) return;
    Display* display = Connected().Get();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (saverWindow_ && !saverWindow_->Gone()) {
        // XPending sends what is buffered and reads what has arrived, without blocking.
        if (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ConfigureNotify && event.xconfigure.window == ScreenWindow())
                screen_ = {0, 0, event.xconfigure.width, event.xconfigure.height};
            saverWindow_->HandleEvent(event);
            continue;
        }
        const int wait = saverWindow_->MillisecondsToWake();
        if (wait == 0) saverWindow_->Wake();
        else ::poll(&connection, 1, wait);
    }
}

void X11Platform::ExitProcess(int status) { std::_Exit(status); }

std::filesystem::path X11Platform::SettingsPath()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    return ConfigSettingsPath(configHome ? configHome : "", posix::HomeFolder());
}

std::filesystem::path X11Platform::SettingsPathToSave()
{
    // The file writer writes files only; the folder must be there before a save.
    auto path = SettingsPath();
    CreateSettingsFolder(path);
    return path;
}

std::span<const std::uint8_t> X11Platform::Picture(std::string_view name)
{
    // Resources carry a bitmap without its file header; so do we.
    if (const auto file = posix::CarriedPictureFile(name)) return BitmapOfFile(*file);
    throw MissingPictureError(name);
}

int X11Platform::ScreenWidth()
{
    Connected();
    return screen_.w;
}

int X11Platform::ScreenHeight()
{
    Connected();
    return screen_.h;
}

std::vector<Rect> X11Platform::Monitors()
{
    Connection& connection = Connected();
    // A daemon's window is one monitor's: the daemon runs one instance on each. A preview pane
    // stands for the primary monitor.
    if (miniature_) return {{0, 0, miniature_->w, miniature_->h}};
    if (host_.Hosted() && hostWindow_ != connection.Root()) return {screen_};
    std::vector<Rect> monitors = connection.Monitors();
    if (monitors.empty()) monitors.push_back(screen_);
    return monitors;
}

bool X11Platform::CopyScreen(Surface& into, const Rect& area)
{
    if (!host_.Hosted()) return x11::CopyScreen(Connected(), ScreenWindow(), area, into);
    CopyHostPicture(Connected(), ScreenWindow(), area, miniature_, into);
    return true;
}

Surface X11Platform::CreateShownSurface(int width, int height)
{
    Connection& connection = Connected();
    Display* display = connection.Get();
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const int depth = DefaultDepth(display, DefaultScreen(display));
    // Only memory in the surface's own layout, row after row, can be the surface; a miniature is
    // shown shrunk, never from its own memory.
    if (width > 0 && height > 0 && !miniature_ && connection.HasShm() && connection.FormatOf(visual, depth).SameAsSurface())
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
    if (host_.Hosted()) return;
    cursorHidden_ = hidden;
    Connection& connection = Connected();
    if (connection.HasXFixes()) {
        if (hidden) XFixesHideCursor(connection.Get(), connection.Root());
        else XFixesShowCursor(connection.Get(), connection.Root());
        XFlush(connection.Get());
    } else if (saverWindow_) {
        saverWindow_->ApplyCursor();
    }
}

std::unique_ptr<SaverWindow> X11Platform::CreateSaverWindow(SaverWindowEvents& events, const WindowParams& params)
{
    return std::make_unique<X11SaverWindow>(*this, events, params);
}

std::unique_ptr<OptionWindow> X11Platform::CreateOptionWindow(OptionWindowEvents& events)
{
    if (!GtkReady()) {
        // The connection's own message says why there is no display; GTK's failure on one
        // that answers is rarer.
        Connected();
        throw Exception("GTK を開始できません (cannot start GTK)");
    }
    return std::make_unique<GtkOptionWindow>(*this, *this, events);
}

} // namespace wipora::x11
