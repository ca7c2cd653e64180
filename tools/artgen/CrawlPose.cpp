#include "CrawlPose.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Rest positions on the near side.
constexpr Vec kShoulder{102, 47};
constexpr Vec kHip{186, 54};
constexpr Vec kWrist{80, 101};
constexpr Vec kKneeOnFloor{168, kFloorY - 13};
// The far knee sits a little behind and above the near one.
constexpr Vec kFarKneeOffset{10, -11};
// The far hand shows beside the near arm rather than behind it.
constexpr Vec kFarHandOffset{2, -24};
constexpr double kUpperArm = 31;
constexpr double kForearm = 29;

// A hand slides to and fro on the rag without leaving it; a knee lifts while
// it swings forward and slides back while it bears weight.
constexpr double kHandSlide = 6;
constexpr double kKneeStride = 11;
constexpr double kKneeLift = 6;

struct LimbPhase {
    double slide; // -1..1 along the crawl, negative is forward (left)
    double lift;  // 0..1, only while swinging forward
};

LimbPhase LimbAt(double p) { return {Wave(p), std::max(0.0, -std::cos(kTau * p))}; }

} // namespace

CrawlPose PoseAt(double cyclePhase)
{
    // The cycle starts with the near hand and far knee furthest forward, so
    // its first and middle frames are the two extremes of the stride.
    const double phase = cyclePhase + 0.75;
    CrawlPose pose{};
    // The torso dips and surges twice a cycle, once per diagonal pair.
    const double rock = std::cos(2 * kTau * phase);
    pose.bodyShift = {1.2 * Wave(2 * phase), 1.1 * rock};
    pose.headTilt = 0.05 * Wave(2 * phase + 0.15);
    pose.kerchiefSwing = Wave(2 * phase - 0.2);
    const Vec far = kFarOffset;
    // The torso also rolls a little toward the side whose knee is down.
    const double roll = 1.2 * Wave(phase);

    for (Side side : {kNear, kFar}) {
        const Vec offset = side == kNear ? Vec{} : far + Vec{0, roll};
        // The far knee rests on the floor just behind the near one: lifted
        // as high as the far shoulder it would seem to float.
        const Vec legOffset = side == kNear ? Vec{} : kFarKneeOffset + Vec{0, roll * 0.5};
        // Near hand with far knee, far hand with near knee.
        const double handPhase = side == kNear ? phase : phase + 0.5;
        const double kneePhase = side == kNear ? phase + 0.5 : phase;
        const LimbPhase hand = LimbAt(handPhase);
        const LimbPhase knee = LimbAt(kneePhase);

        pose.shoulder[side] = kShoulder + offset + pose.bodyShift;
        pose.hip[side] = kHip + offset + pose.bodyShift * 0.7 + Vec{0, -1.5 * knee.lift};
        pose.wrist[side] = kWrist + (side == kNear ? Vec{} : kFarHandOffset) + Vec{kHandSlide * hand.slide, -1.0 * hand.lift};
        pose.hand[side] = pose.wrist[side] + Vec{-15, 5};
        // Elbows point back toward the knees, as on all fours.
        pose.elbow[side] = MiddleJoint(pose.shoulder[side], pose.wrist[side], kUpperArm, kForearm, -1);
        pose.knee[side] = kKneeOnFloor + legOffset + Vec{kKneeStride * knee.slide, -kKneeLift * knee.lift};
        // The shin trails on the floor; its foot lifts less than the knee.
        pose.ankle[side] = pose.knee[side] + Vec{50, 5 + 3.5 * knee.lift};
        pose.toe[side] = pose.ankle[side] + Vec{17, -3 - 2 * knee.lift};
    }
    pose.head = Vec{54, 25} + pose.bodyShift * 1.2;
    return pose;
}

} // namespace artgen
