/*
 * Keeps a periodic tick's next due time and turns it into a wait for the loop.
 */
#include "platform/TickTimer.h"

#include <algorithm>

namespace wipora {

void TickTimer::Set(int intervalMs)
{
    interval_ = std::chrono::milliseconds(intervalMs);
    if (intervalMs > 0) next_ = Clock::now() + interval_;
    else next_.reset();
}

bool TickTimer::TakeDue(Clock::time_point now)
{
    if (!next_ || now < *next_) return false;
    *next_ += interval_;
    // Every 20 ms, due at 100 but taken at 170: 120 is past too, so the next is 190.
    if (*next_ <= now) *next_ = now + interval_;
    return true;
}

int MillisecondsUntil(const std::optional<TickTimer::Clock::time_point>& next)
{
    if (!next) return -1;
    // Rounding down would wake the loop before the tick is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - TickTimer::Clock::now()).count();
    return static_cast<int>(std::max<decltype(wait)>(wait, 0));
}

} // namespace wipora
