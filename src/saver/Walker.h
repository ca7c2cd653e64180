#pragma once
// The walk route: the character crosses the screen 24 pixels a tick, one sprite frame a step,
// turns some way beyond each edge and takes its next row as it turns: further down in the
// standard route (starting again at the top past the bottom), anywhere in the random one.
#include "saver/Random.h"
#include "saver/Sheet.h"
#include "settings/SaverOptions.h"

namespace wipora {

// Where the character is on its route, the frame of its last drawing: the placement it is
// drawn at, which its steps move on. The screen size is passed afresh at every step.
struct Walker : Placement {
    // Just beyond the right edge, walking left, frame 0, on the first row: −70 in the standard
    // route, random(H) − 50 in the random one.
    static Walker Start(Route route, int screenWidth, int screenHeight, Random& random);

    // One tick's move: 24 pixels on, the next frame, and a turn with a new row once far
    // enough beyond the edge.
    void Step(Route route, int screenWidth, int screenHeight, Random& random);

    // The row after a turn.
    void NextRow(Route route, int screenHeight, Random& random);
};

} // namespace wipora
