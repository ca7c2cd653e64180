#include "saver/Walker.h"

#include "saver/Sheet.h"

namespace wipora {
namespace {

// Each tick wipes the strip next to the last one, edge to edge.
constexpr int StepWidth = RagWidth;
// A left-walking character turns once CharX is below this, and comes back from here.
constexpr int LeftTurnLimit = -480;
constexpr int RightWalkStart = -320;
// A right-walking character turns once CharX exceeds the screen width by this much, and comes
// back from the screen width.
constexpr int RightTurnMargin = 160;
// Standard route: each turn drops the row by 45 to 48 pixels; a row below H − 60 starts the
// route again at −70 to −79.
constexpr int RowDrop = 45;
constexpr int RowDropSpread = 4;
constexpr int BottomMargin = 60;
constexpr int TopRestart = -70;
constexpr int TopRestartSpread = 10;
// Random route: a row from −70 to H − 71 at each turn, the first one 20 pixels lower.
constexpr int RandomRowOffset = -70;
constexpr int FirstRandomRowOffset = -50;
constexpr int FirstStandardRow = -70;

} // namespace

Walker Walker::Start(Route route, int screenWidth, int screenHeight, Random& random)
{
    const int row = route == Route::Random ? random.Next(screenHeight) + FirstRandomRowOffset : FirstStandardRow;
    return {{screenWidth, row, Facing::Left, 0}};
}

void Walker::Step(Route route, int screenWidth, int screenHeight, Random& random)
{
    Frame = (Frame + 1) % FrameCount;
    if (Direction == Facing::Left) {
        CharX -= StepWidth;
        if (CharX < LeftTurnLimit) {
            CharX = RightWalkStart;
            Direction = Facing::Right;
            NextRow(route, screenHeight, random);
        }
    } else {
        CharX += StepWidth;
        if (CharX > screenWidth + RightTurnMargin) {
            CharX = screenWidth;
            Direction = Facing::Left;
            NextRow(route, screenHeight, random);
        }
    }
}

void Walker::NextRow(Route route, int screenHeight, Random& random)
{
    if (route == Route::Random) {
        CharY = random.Next(screenHeight) + RandomRowOffset;
        return;
    }
    CharY += RowDrop + random.Next(RowDropSpread);
    if (CharY > screenHeight - BottomMargin) CharY = TopRestart - random.Next(TopRestartSpread);
}

} // namespace wipora
