// Where the crawling figure's joints are at a point of its cycle. The figure
// faces left and crawls in place; the saver slides the whole cell along.
#pragma once

#include <array>

#include "Geometry.h"

namespace artgen {

enum Side {
    kNear = 0,
    kFar = 1
};

struct CrawlPose {
    Vec head;             // centre of the skull
    double headTilt;      // radians; positive nods the face down
    Vec bodyShift;        // how far the rocking torso has moved from rest
    double kerchiefSwing; // -1..1, the knot's tails lagging the bob
    std::array<Vec, 2> shoulder, elbow, wrist, hand;
    std::array<Vec, 2> hip, knee, ankle, toe;
};

// The floor line the near knee, shin and rag rest on.
constexpr double kFloorY = 124;
// Where the far side of the body appears: a little behind and higher up,
// as the floor is seen slightly from above.
constexpr Vec kFarOffset{12, -22};

// phase runs 0..1 over one cycle; the near hand and far knee move together,
// the far hand and near knee half a cycle later.
CrawlPose PoseAt(double cyclePhase);

} // namespace artgen
