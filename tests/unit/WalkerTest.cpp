/*
 * Checks how a walker crosses a screen of W by H: 24 pixels a tick, a turn once it is past a
 * margin, a new row at the turn and a frame that counts round from 0 to 7. Step does a whole tick;
 * NextRow, also called alone here, only picks the row. A ScriptedRandom fixes the draws and
 * records the range asked for in each, while the Random tests turn to MersenneRandom itself.
 */
#include "saver/Walker.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace wipora {
namespace {

using testing::ScriptedRandom;

constexpr Route StandardRoute = Route::Standard;
constexpr Route RandomRoute = Route::Random;
constexpr Facing L = Facing::Left;
constexpr Facing R = Facing::Right;

// A Walker is listed as CharX, CharY, Direction, Frame. randoms holds just the draws the step
// should make: none for a plain step, one for a turn.
struct StepCase {
    const char* name;
    int width, height;
    Route route;
    Walker before;
    std::deque<int> randoms;
    Walker after;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

class RouteStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RouteStep, MovesTurnsAndPicksTheRow)
{
    const StepCase& c = GetParam();
    ScriptedRandom random(c.randoms);
    Walker walker = c.before;
    walker.Step(c.route, c.width, c.height, random);
    EXPECT_EQ(walker.CharX, c.after.CharX);
    EXPECT_EQ(walker.CharY, c.after.CharY);
    EXPECT_EQ(walker.Direction, c.after.Direction);
    EXPECT_EQ(walker.Frame, c.after.Frame);
    EXPECT_TRUE(random.answers.empty()) << "every scripted draw is used";
}

// A turn comes only past x = −480 or W + 160. From −480 the step gives −504, so the walker is put
// at −320 facing right, in row 100 + 45 + 2 = 147; from 1176 it gives 1200, past 1184, so it is
// put at 1024 facing left, and frame 7 goes on to 0. On the random route the row is the draw less
// 70: 767 gives 697.
INSTANTIATE_TEST_SUITE_P(Table, RouteStep,
                         ::testing::Values(
                             // The first tick from the start draws frame 1 at W − 24.
                             StepCase{"FirstTick", 1024, 768, StandardRoute, {{1024, -70, L, 0}}, {}, {{1000, -70, L, 1}}},
                             StepCase{"LeftLimitIsNoTurnYet", 1024, 768, StandardRoute, {{-456, 100, L, 3}}, {}, {{-480, 100, L, 4}}},
                             StepCase{"TurnsPastTheLeftLimit", 1024, 768, StandardRoute, {{-480, 100, L, 4}}, {2}, {{-320, 147, R, 5}}},
                             StepCase{"RightMarginIsNoTurnYet", 1024, 768, StandardRoute, {{1160, 100, R, 6}}, {}, {{1184, 100, R, 7}}},
                             StepCase{"TurnsPastTheRightMargin", 1024, 768, StandardRoute, {{1176, 100, R, 7}}, {0}, {{1024, 145, L, 0}}},
                             StepCase{"WalksRight", 1024, 768, StandardRoute, {{-320, 100, R, 2}}, {}, {{-296, 100, R, 3}}},
                             StepCase{"RandomRouteTurnLeft", 1024, 768, RandomRoute, {{-480, 100, L, 0}}, {767}, {{-320, 697, R, 1}}},
                             StepCase{"RandomRouteTurnRight", 800, 600, RandomRoute, {{984, 100, R, 0}}, {0}, {{800, -70, L, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Route, TheRowDropOfTheStandardRouteIs45To48)
{
    ScriptedRandom random({0, 1, 2, 3});
    for (int drop = 45; drop <= 48; ++drop) {
        Walker walker{{-320, 660, R, 0}};
        walker.NextRow(StandardRoute, 768, random);
        // From 660 every drop is kept: none passes H − 60 = 708.
        EXPECT_EQ(walker.CharY, 660 + drop);
    }
    EXPECT_EQ(random.asked, (std::vector<int>{4, 4, 4, 4}));
}

TEST(Route, PastTheBottomTheStandardRouteStartsAgainAtTheTop)
{
    // From 664 even the smallest drop passes 708; the row restarts at −70 to −79.
    for (int restart = 0; restart < 10; ++restart) {
        ScriptedRandom random({0, restart});
        Walker walker{{-320, 664, R, 0}};
        walker.NextRow(StandardRoute, 768, random);
        EXPECT_EQ(walker.CharY, -70 - restart);
        // The drop is drawn even though it is then thrown away, so the draw for the restart comes
        // second.
        EXPECT_EQ(random.asked, (std::vector<int>{4, 10}));
    }
}

TEST(Route, TheRandomRowLiesBetweenMinus70AndHMinus71)
{
    MersenneRandom random;
    random.Seed(1234);
    std::set<int> rows;
    for (int turn = 0; turn < 5000; ++turn) {
        Walker walker{{-480, 0, L, 0}};
        walker.NextRow(RandomRoute, 768, random);
        ASSERT_GE(walker.CharY, -70);
        ASSERT_LE(walker.CharY, 768 - 71);
        rows.insert(walker.CharY);
    }
    // 5000 draws over 768 rows leave about one row unseen, so 700 allows ample room, while draws
    // kept to a part of the range fail.
    EXPECT_GT(rows.size(), 700u) << "rows spread over the whole screen";
}

TEST(Route, TheFrameComesBackAfterEightTicks)
{
    // No answers are scripted: three turns fall within the 200 ticks, at 63, 126 and 189, but the
    // frame does not depend on what they draw.
    ScriptedRandom random;
    Walker walker = Walker::Start(StandardRoute, 1024, 768, random);
    for (int tick = 1; tick <= 200; ++tick) {
        walker.Step(StandardRoute, 1024, 768, random);
        ASSERT_EQ(walker.Frame, tick % 8);
    }
}

TEST(Route, APassFromTurnToTurnTakes63TicksAt1024)
{
    ScriptedRandom random;
    Walker walker{{-320, 0, R, 0}};
    int ticks = 0;
    // The tick that turns is counted too. After 62 steps x is −320 + 1488 = 1168, and the 63rd
    // gives 1192, past 1184. Going left it is 1024 − 1488 = −464, and the 63rd gives −488, past
    // −480.
    do {
        walker.Step(StandardRoute, 1024, 768, random);
        ++ticks;
    } while (walker.Direction == Facing::Right);
    EXPECT_EQ(ticks, 63);
    EXPECT_EQ(walker.CharX, 1024);
    ticks = 0;
    do {
        walker.Step(StandardRoute, 1024, 768, random);
        ++ticks;
    } while (walker.Direction == Facing::Left);
    EXPECT_EQ(ticks, 63);
    EXPECT_EQ(walker.CharX, -320);
}

TEST(Route, StartsBeyondTheRightEdgeOnTheFirstRow)
{
    ScriptedRandom random({0, 767});
    const Walker standard = Walker::Start(StandardRoute, 1024, 768, random);
    EXPECT_EQ(standard.CharX, 1024);
    EXPECT_EQ(standard.CharY, -70);
    EXPECT_EQ(standard.Direction, Facing::Left);
    EXPECT_EQ(standard.Frame, 0);
    EXPECT_TRUE(random.asked.empty());
    // The random route's first row is 20 pixels lower than its later ones: −50 to H − 51.
    EXPECT_EQ(Walker::Start(RandomRoute, 1024, 768, random).CharY, -50);
    EXPECT_EQ(Walker::Start(RandomRoute, 1024, 768, random).CharY, 717);
    EXPECT_EQ(random.asked, (std::vector<int>{768, 768}));
}

TEST(Random, DrawsEveryValueBelowNAndZeroForNone)
{
    MersenneRandom random;
    random.Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Next(4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u);
    // A random row asks for a number below H, so a screen of no height comes here with 0.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
    EXPECT_EQ(random.Next(1), 0);
}

// Two runs started in the same second, as a daemon starts one on each monitor, draw their own
// rows.
TEST(Random, EachRunHasASeedOfItsOwn)
{
    MersenneRandom first, second;
    first.Seed(RunSeed());
    second.Seed(RunSeed());
    bool differ = false;
    // The draws stand left of ||, so both runs draw in every round; with differ first they would
    // stop at the first difference.
    for (int i = 0; i < 8; ++i) differ = first.Next(1 << 30) != second.Next(1 << 30) || differ;
    EXPECT_TRUE(differ);
}

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    MersenneRandom first, second;
    first.Seed(1700000000);
    second.Seed(1700000000);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(first.Next(1000), second.Next(1000));
}

} // namespace
} // namespace wipora
