#pragma once
// A saver window's Timer1 on a system whose loop sleeps until the next thing is due (X11,
// Wayland): when the next tick is, whether one is due now, and whether the loop may sleep to it
// without watching for input. A late tick is not made up for: the next one comes an interval
// later, as on Windows.
#include <chrono>
#include <optional>

namespace wipora {

class TickTimer {
public:
    using Clock = std::chrono::steady_clock;

    // A tick every intervalMs milliseconds from now on; 0 stops it.
    void Set(int intervalMs);
    // When the next tick is due; nullopt while stopped.
    const std::optional<Clock::time_point>& Next() const { return next_; }
    // Whether a tick is due at `now`; if so, the next one is set an interval on.
    bool TakeDue(Clock::time_point now);
    // Whether the timer runs with ticks at most FrequentTicks apart.
    bool Frequent() const { return next_ && interval_ <= FrequentTicks; }

    // The longest interval at which a loop may sleep to the next tick without watching for
    // input: input then waits a tick at most. At longer intervals the loop wakes for it as it
    // comes.
    static constexpr std::chrono::milliseconds FrequentTicks{20};

private:
    std::chrono::milliseconds interval_{0};
    std::optional<Clock::time_point> next_;
};

// How long a loop may sleep until `next`, in whole milliseconds rounded up, for poll(2): 0 when
// it is due, -1 when there is nothing to wait for.
int MillisecondsUntil(const std::optional<TickTimer::Clock::time_point>& next);

} // namespace wipora
