#include "saver/CharacterDrawing.h"

#include "pixels/BlockCopies.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace wipora {
namespace {

bool Contains(const Rect& outer, const Rect& inner) { return inner.Empty() || Intersection(outer, inner) == inner; }

// The smallest rectangle holding the parts of both that lie within `bounds`.
Rect EnclosingWithin(const Rect& bounds, const Rect& a, const Rect& b)
{
    const Rect in = Intersection(a, bounds), other = Intersection(b, bounds);
    if (in.Empty()) return other;
    if (other.Empty()) return in;
    return BoundingBox(in, other);
}

// Where a placed frame's pixels that are not clear lie.
Rect FrameBounds(const SpriteFrames& frames, const Placement& at)
{
    const Rect inCell = frames.Bounds(at.direction, at.frame);
    return {at.x + inCell.x, at.y + inCell.y, inCell.w, inCell.h};
}

// The runs of row y of the view that a placed frame holds; none outside its rectangle.
std::span<const SpriteRun> RunsAt(const SpriteFrames& frames, const Placement& at, int y)
{
    if (y < at.y || y >= at.y + CellHeight) return {};
    return frames.Row(at.direction, at.frame, y - at.y);
}

// Calls gap(begin, end) for each part of the columns [begin, end) that no run, moved right by
// dx, holds, left to right.
template <class Gap>
void ForEachGap(std::span<const SpriteRun> runs, int dx, int begin, int end, Gap&& gap)
{
    for (const SpriteRun& run : runs) {
        if (begin >= end) return;
        const int runBegin = run.x + dx, runEnd = runBegin + run.length;
        if (runEnd <= begin) continue;
        if (runBegin >= end) break;
        if (runBegin > begin) gap(begin, runBegin);
        begin = runEnd;
    }
    if (begin < end) gap(begin, end);
}

// The columns [begin, end) of a run of a frame placed at x that lie within `bounds`; empty
// (begin ≥ end) when none does.
std::pair<int, int> ColumnsWithin(const SpriteRun& run, int x, const Rect& bounds)
{
    return {std::max(x + run.x, bounds.x), std::min(x + run.x + run.length, bounds.x + bounds.w)};
}

void CopyColumns(ConstSurfaceView back, SurfaceView main, int y, int begin, int end)
{
    std::memcpy(main.At(begin, y), back.At(begin, y), static_cast<std::size_t>(end - begin) * sizeof(std::uint32_t));
}

// Restores from back the pixels of `area` that `now` does not cover.
void RestoreAroundFrame(const SpriteFrames& frames, ConstSurfaceView back, SurfaceView main, const Rect& area, const Placement& now)
{
    const Rect inside = Intersection(area, main.Bounds());
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        ForEachGap(RunsAt(frames, now, y), now.x, inside.x, inside.x + inside.w,
                   [&](int begin, int end) { CopyColumns(back, main, y, begin, end); });
}

// Restores from back the pixels `old` covers that `now` does not.
void RestoreUncovered(const SpriteFrames& frames, ConstSurfaceView back, SurfaceView main, const Placement& old, const Placement& now)
{
    const Rect bounds = main.Bounds();
    const Rect inside = Intersection(old.Bounds(), bounds);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const auto covered = RunsAt(frames, now, y);
        for (const SpriteRun& run : RunsAt(frames, old, y)) {
            const auto [begin, end] = ColumnsWithin(run, old.x, bounds);
            ForEachGap(covered, now.x, begin, end, [&](int from, int to) { CopyColumns(back, main, y, from, to); });
        }
    }
}

void BlendFrame(const SpriteFrames& frames, ConstSurfaceView back, SurfaceView main, const Placement& now)
{
    const Rect bounds = main.Bounds();
    const Rect inside = Intersection(now.Bounds(), bounds);
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        for (const SpriteRun& run : RunsAt(frames, now, y)) {
            const auto [begin, end] = ColumnsWithin(run, now.x, bounds);
            if (begin >= end) continue;
            const int skipped = begin - (now.x + run.x);
            Blend(frames.Pixels(), run.offset + skipped, back.At(begin, y), main.At(begin, y), end - begin);
        }
}

Rect RagStrip(const Placement& at)
{
    return {at.x + (at.direction == 0 ? RagLeftFacingLeft : RagLeftFacingRight), at.y + RagTop, RagWidth, RagHeight};
}

void WipeStrip(const SpriteFrames& frames, const WipeTable& wipe, SurfaceView back, const Rect& strip)
{
    const Rect inside = Intersection(strip, back.Bounds());
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        wipe.Apply(frames.RagMask(y - strip.y) + (inside.x - strip.x), back.At(inside.x, y), inside.w);
}

} // namespace

void CharacterDrawing::Synchronize()
{
    difference_ = Difference::None;
    takenAway_.reset();
}

Rect CharacterDrawing::Delete(ConstSurfaceView back, SurfaceView main, const Rect& character)
{
    if (difference_ == Difference::None) return {};
    if (difference_ == Difference::Drawn) {
        // A frame with nothing on the stage is taken away as well as one wholly inside.
        const Rect drawn = Intersection(drawn_.Bounds(), main.Bounds());
        if (Contains(character, drawn)) {
            // Left for Put, which restores only what the new frame does not cover.
            takenAway_ = drawn_;
            difference_ = Difference::None;
            return {};
        }
        if (Intersection(drawn, character).Empty()) return {};
        difference_ = Difference::Unknown;
    }
    CopyRect(back, character, main, character.x, character.y);
    return Intersection(character, main.Bounds());
}

Rect CharacterDrawing::Put(const SpriteFrames& frames, const WipeTable& wipe, SurfaceView back, SurfaceView main, const Placement& now)
{
    const Rect strip = RagStrip(now);
    WipeStrip(frames, wipe, back, strip);
    Rect changed = Intersection(FrameBounds(frames, now), main.Bounds());
    if (takenAway_) {
        RestoreUncovered(frames, back, main, *takenAway_, now);
        changed = EnclosingWithin(main.Bounds(), changed, FrameBounds(frames, *takenAway_));
    }
    // Where main equalled back, only the freshly wiped pixels can differ among the clear ones.
    const Rect restored = difference_ == Difference::None ? strip : now.Bounds();
    RestoreAroundFrame(frames, back, main, restored, now);
    BlendFrame(frames, back, main, now);
    difference_ = difference_ == Difference::None ? Difference::Drawn : Difference::Unknown;
    drawn_ = now;
    takenAway_.reset();
    return EnclosingWithin(main.Bounds(), changed, restored);
}

} // namespace wipora
