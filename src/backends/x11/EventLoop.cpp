// The X11 backend's loops:
// - the settings dialog's: GTK's main loop, until the dialog closes (OptionWindow.cpp)
// - the saver's: every event read goes to the saver window (its own, the preview host's, the
//   hack host's), a ConfigureNotify of the screen window to the context as well; between
//   events, poll(2) on the connection until the saver window's next tick or grab is due, never
//   a busy wait
// - a preview host's mapping: poll(2) until its MapNotify comes or the deadline passes
// Missing: nothing known.
// Before any Xlib header, whose X.h makes Button1 and Button2 macros.
#include "backends/gtk/OptionWindow.h"

#include "backends/x11/EventLoop.h"

#include "backends/x11/SaverWindow.h"

#include <poll.h>

namespace wipora::x11 {
namespace {

void RunSaverLoop(DisplayContext& context)
{
    Display* display = context.Connected().Get();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (context.SaverWindow() && !context.SaverWindow()->Gone()) {
        X11SaverWindow& window = *context.SaverWindow();
        // XPending sends what is buffered and reads what has arrived, without blocking.
        if (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            context.Follow(event);
            window.HandleEvent(event);
            continue;
        }
        const int wait = window.MillisecondsToWake();
        if (wait == 0) window.Wake();
        else ::poll(&connection, 1, wait);
    }
}

} // namespace

void RunMessageLoop(DisplayContext& context)
{
    if (gtk::GtkOptionWindow* dialog = context.OptionWindow()) dialog->RunUntilClosed();
    else if (context.SaverWindow()) RunSaverLoop(context);
}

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

} // namespace wipora::x11
