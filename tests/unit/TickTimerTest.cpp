#include "platform/TickTimer.h"

#include <gtest/gtest.h>

#include <utility>

namespace wipora {
namespace {

using namespace std::chrono_literals;
using Clock = TickTimer::Clock;

TEST(TickTimer, TicksEveryIntervalAndMakesNoLateTickUpFor)
{
    TickTimer timer;
    EXPECT_FALSE(timer.Next());
    EXPECT_FALSE(timer.TakeDue(Clock::now() + 1h)) << "stopped";
    EXPECT_EQ(MillisecondsUntil(timer.Next()), -1);

    const Clock::time_point start = Clock::now();
    timer.Set(10);
    ASSERT_TRUE(timer.Next());
    const Clock::time_point first = *timer.Next();
    EXPECT_GE(first - start, 10ms);
    EXPECT_FALSE(timer.TakeDue(first - 1us));
    EXPECT_TRUE(timer.TakeDue(first));
    EXPECT_EQ(*timer.Next(), first + 10ms) << "on time: an interval on from the last";
    EXPECT_FALSE(timer.TakeDue(first + 5ms)) << "once a tick";
    // Woken 35 ms late: one tick, and the next an interval from now, not three to catch up.
    const Clock::time_point late = first + 45ms;
    EXPECT_TRUE(timer.TakeDue(late));
    EXPECT_EQ(*timer.Next(), late + 10ms);
    EXPECT_FALSE(timer.TakeDue(late + 9ms));

    timer.Set(0);
    EXPECT_FALSE(timer.Next());
}

// The fast speed's ticks let a loop sleep to the next without watching for input; the slow
// speed's do not, nor a stopped timer.
TEST(TickTimer, IsFrequentOnlyAtShortIntervals)
{
    TickTimer timer;
    EXPECT_FALSE(timer.Frequent()) << "stopped";
    for (const auto& [intervalMs, frequent] : {std::pair{10, true}, std::pair{20, true}, std::pair{21, false}, std::pair{100, false}}) {
        timer.Set(intervalMs);
        EXPECT_EQ(timer.Frequent(), frequent) << intervalMs << " ms";
    }
    timer.Set(10);
    timer.Set(0);
    EXPECT_FALSE(timer.Frequent()) << "stopped again";
}

// Rounded up, so that a loop woken by poll(2) finds the tick due rather than a little early; the
// bounds leave room for a busy machine between the two readings of the clock.
TEST(TickTimer, WaitsInWholeMillisecondsRoundedUp)
{
    EXPECT_EQ(MillisecondsUntil(Clock::now() - 5ms), 0) << "overdue";
    const int wait = MillisecondsUntil(Clock::now() + 10s + 500us);
    EXPECT_GT(wait, 9000);
    EXPECT_LE(wait, 10001);
    EXPECT_EQ(MillisecondsUntil(std::nullopt), -1);
}

} // namespace
} // namespace wipora
