// The X11 backend's state of a run:
// - the connection, opened at its first need; the host window of a hack run: the daemon's
//   virtual root (the window it marks __SWM_VROOT, else the root) or the window it names
// - the screen: the root window's size (or the hack host's), read once and then kept from
//   ConfigureNotify, which spares a round trip at every tick; a host window smaller than the
//   primary monitor with no screenshot of its own size stands for that monitor (a miniature)
// - the instance lock: a file lock per X display in the user's runtime folder
//   (posix/InstanceLock); none in a hosted run
// - the saver window, the settings dialog and the cursor's state, which the platform, the saver
//   window and the message loop all reach
// Missing: nothing known.
#include "backends/x11/DisplayContext.h"

#include "backends/x11/Properties.h"
#include "backends/x11/Snapshot.h"

#include <X11/Xatom.h>

#include <vector>

namespace wipora::x11 {
namespace {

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

} // namespace

Connection& DisplayContext::Connected()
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

::Window DisplayContext::HackHostWindow()
{
    Connected();
    return hostWindow_;
}

::Window DisplayContext::ScreenWindow()
{
    const ::Window host = HackHostWindow();
    return host_.Hosted() ? host : connection_->Root();
}

void DisplayContext::Follow(const XEvent& event)
{
    if (event.type == ConfigureNotify && event.xconfigure.window == ScreenWindow())
        screen_ = {0, 0, event.xconfigure.width, event.xconfigure.height};
}

bool DisplayContext::TakeInstanceLock()
{
    if (host_.Hosted()) return true;
    instanceLock_.emplace(posix::UserLockFile(posix::DisplayLockName(XDisplayName(nullptr))));
    return instanceLock_->Held();
}

} // namespace wipora::x11
