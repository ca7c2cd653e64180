// The X11 backend's loops:
// - the settings dialog's: the dialog toolkit's, until the dialog closes
// - the saver's: every event read goes to the saver window (its own, the preview host's, the
//   hack host's), a ConfigureNotify of the screen window to the context as well; a round is a
//   sleep to the saver window's next tick or grab, the events that came meanwhile, then the
//   tick; never a busy wait
// - the sleep: between frequent ticks (the fast speed's), clock_nanosleep to the tick, with
//   the connection unwatched, so that an event waits a tick at most and the put's completion
//   wakes no one; otherwise poll(2) on the connection, which wakes for the first event
// - a preview host's mapping: poll(2) until its MapNotify comes or the deadline passes
// Missing: nothing known.
#include "backends/x11/EventLoop.h"

#include "backends/x11/SaverWindow.h"
#include "platform/TickTimer.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <chrono>

namespace wipora::x11 {
namespace {

// The saver window while it is there; nullptr once it is gone, which ends the loop.
X11SaverWindow* LiveSaverWindow(DisplayContext& context)
{
    X11SaverWindow* window = context.SaverWindow();
    return window && !window->Gone() ? window : nullptr;
}

// Sleeps until `until`, to a deadline on CLOCK_MONOTONIC, so that a sleep that starts late still
// ends on time; never longer than FrequentTicks, whatever the clocks say. A signal may end it
// early: the loop then only comes round sooner.
void SleepBriefly(TickTimer::Clock::time_point until)
{
    using std::chrono::nanoseconds;
    const auto wait = std::clamp<nanoseconds>(until - TickTimer::Clock::now(), nanoseconds(0), TickTimer::FrequentTicks);
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    const long long end = deadline.tv_nsec + wait.count();
    deadline.tv_sec += static_cast<time_t>(end / 1'000'000'000);
    deadline.tv_nsec = static_cast<long>(end % 1'000'000'000);
    ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
}

// Sleeps until the window's next wake, and only with no event queued. Between frequent ticks
// the connection goes unwatched once what is buffered, the last tick's put among it, is sent
// (a flush may read events too): an event waits a tick at most, and the put's completion, read
// after the wake, wakes no one. Otherwise poll(2) wakes for the first event, once XPending has
// found none: it also takes what XCB has already read off the socket, which the fd no longer
// shows.
void SleepToWake(const X11SaverWindow& window, Display* display)
{
    const std::optional<TickTimer::Clock::time_point> next = window.NextWake();
    if (next && *next <= TickTimer::Clock::now()) return;
    if (next && window.TicksFrequently()) {
        XFlush(display);
        if (XEventsQueued(display, QueuedAlready) == 0) SleepBriefly(*next);
    } else if (XPending(display) == 0) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, MillisecondsUntil(next));
    }
}

// Serves what has arrived: XPending sends what is buffered and, the queue being empty after a
// sleep, reads what has come; the events that read queued are served without reading again,
// and any that come later wait for the next round.
void ServeArrived(DisplayContext& context, Display* display)
{
    if (XPending(display) == 0) return;
    XEvent event;
    X11SaverWindow* window = nullptr;
    while ((window = LiveSaverWindow(context)) && XEventsQueued(display, QueuedAlready) > 0) {
        XNextEvent(display, &event);
        context.Follow(event);
        window->HandleEvent(event);
    }
}

// Each round: a sleep to the next tick (or grab), then the events that came meanwhile, input
// and the last put's completion, so that the tick sees both, then the tick.
void RunSaverLoop(DisplayContext& context)
{
    Display* display = context.Connected().Get();
    while (X11SaverWindow* window = LiveSaverWindow(context)) {
        SleepToWake(*window, display);
        ServeArrived(context, display);
        if ((window = LiveSaverWindow(context))) window->Wake();
    }
}

} // namespace

void RunMessageLoop(DisplayContext& context, DialogToolkit& toolkit)
{
    if (!toolkit.RunDialog() && context.SaverWindow()) RunSaverLoop(context);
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
