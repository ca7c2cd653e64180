// The Wayland backend's loops:
// - the settings dialog's: the dialog toolkit's, until the dialog closes
// - the saver's: poll(2) on the connection until the saver window's next tick is due, never a
//   busy wait; the events dispatched to their listeners; what a tick committed sent at once
// - a compositor that goes away ends the loop
// Missing: nothing known.
#include "backends/wayland/EventLoop.h"

#include "backends/wayland/SaverWindow.h"

#include <wayland-client.h>

namespace wipora::wayland {

bool RunMessageLoop(DisplayContext& context, DialogToolkit& toolkit)
{
    if (toolkit.RunDialog() || !context.SaverWindow()) return true;
    Connection& connection = context.Connected();
    while (context.SaverWindow() && !context.SaverWindow()->Gone()) {
        const int wait = context.SaverWindow()->MillisecondsToWake();
        if (wait == 0) {
            context.SaverWindow()->Wake();
            // What the tick committed goes out now, not at the next wait.
            wl_display_flush(connection.Get());
            continue;
        }
        if (!connection.DispatchFor(wait)) return false;
    }
    return true;
}

} // namespace wipora::wayland
