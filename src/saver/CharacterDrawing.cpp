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
    const Rect inCell = frames.Bounds(at.Direction, at.Frame);
    return {at.CharX + inCell.x, at.CharY + inCell.y, inCell.w, inCell.h};
}

// A placed frame's runs, by the rows of the view.
class PlacedRuns {
public:
    PlacedRuns(const SpriteFrames& frames, const Placement& at) : rows_(frames.Rows(at.Direction, at.Frame)), top_(at.CharY) {}
    // The runs of row y of the view; none outside the frame's rectangle.
    std::span<const SpriteRun> At(int y) const
    {
        if (y < top_ || y >= top_ + CellHeight) return {};
        return rows_[y - top_];
    }

private:
    FrameRows rows_;
    int top_;
};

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

void CopyColumns(const BackgroundPatch& back, SurfaceView main, int y, int begin, int end)
{
    std::memcpy(main.At(begin, y), back.At(begin, y), static_cast<std::size_t>(end - begin) * sizeof(std::uint32_t));
}

// Restores from the patch the pixels of `area` (which it covers) that `now` does not cover.
void RestoreAroundFrame(const SpriteFrames& frames, const BackgroundPatch& back, SurfaceView main, const Rect& area, const Placement& now)
{
    const Rect inside = Intersection(area, main.Bounds());
    const PlacedRuns runs(frames, now);
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        ForEachGap(runs.At(y), now.CharX, inside.x, inside.x + inside.w,
                   [&](int begin, int end) { CopyColumns(back, main, y, begin, end); });
}

// Restores from the patch (which holds them) the pixels `old` covers that `now` does not.
void RestoreUncovered(const SpriteFrames& frames, const BackgroundPatch& back, SurfaceView main, const Placement& old, const Placement& now)
{
    const Rect bounds = main.Bounds();
    const Rect inside = Intersection(old.Bounds(), bounds);
    const PlacedRuns oldRuns(frames, old), newRuns(frames, now);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const auto covered = newRuns.At(y);
        for (const SpriteRun& run : oldRuns.At(y)) {
            const auto [begin, end] = ColumnsWithin(run, old.CharX, bounds);
            ForEachGap(covered, now.CharX, begin, end, [&](int from, int to) { CopyColumns(back, main, y, from, to); });
        }
    }
}

// Blends the frame over the patch, which covers its pixels, into main.
void BlendFrame(const SpriteFrames& frames, const BackgroundPatch& back, SurfaceView main, const Placement& now)
{
    const Rect bounds = main.Bounds();
    const Rect inside = Intersection(now.Bounds(), bounds);
    const PlacedRuns runs(frames, now);
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        for (const SpriteRun& run : runs.At(y)) {
            const auto [begin, end] = ColumnsWithin(run, now.CharX, bounds);
            if (begin >= end) continue;
            const int skipped = begin - (now.CharX + run.x);
            Blend(frames.Pixels(), run.offset + skipped, back.At(begin, y), main.At(begin, y), end - begin);
        }
}

// Wipes the part of the strip inside `bounds`, which the patch covers.
void WipeStrip(const SpriteFrames& frames, const WipeTable& wipe, BackgroundPatch& back, const Rect& strip, const Rect& bounds)
{
    const Rect inside = Intersection(strip, bounds);
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        wipe.Apply(frames.RagMask(y - strip.y) + (inside.x - strip.x), back.At(inside.x, y), inside.w);
}

// Fills the patch over `area` (inside main) with the background: the part of `earlier`
// (another patch) that overlaps it from there, the rest from main. Each pixel is copied once.
void TakeBackground(ConstSurfaceView main, const BackgroundPatch& earlier, BackgroundPatch& into, const Rect& area)
{
    into.Cover(area);
    const Rect kept = Intersection(area, earlier.at);
    const auto copy = [](std::uint32_t* to, const std::uint32_t* from, int count) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        if (y < kept.y || y >= kept.y + kept.h) {
            copy(into.At(area.x, y), main.At(area.x, y), area.w);
            continue;
        }
        const int keptEnd = kept.x + kept.w, areaEnd = area.x + area.w;
        copy(into.At(area.x, y), main.At(area.x, y), kept.x - area.x);
        copy(into.At(kept.x, y), earlier.At(kept.x, y), kept.w);
        copy(into.At(keptEnd, y), main.At(keptEnd, y), areaEnd - keptEnd);
    }
}

// Copies the part of the patch inside `area` into main.
void RestoreFrom(const BackgroundPatch& back, SurfaceView main, const Rect& area)
{
    const Rect inside = Intersection(area, back.at);
    for (int y = inside.y; y < inside.y + inside.h; ++y) CopyColumns(back, main, y, inside.x, inside.x + inside.w);
}

} // namespace

void BackgroundPatch::Cover(const Rect& area)
{
    at = area.Empty() ? Rect{} : area;
    pixels.resize(static_cast<std::size_t>(at.w) * at.h);
}

void CharacterDrawing::Synchronize()
{
    difference_ = Difference::None;
    takenAway_.reset();
    patch_.Cover({});
}

Rect CharacterDrawing::RestoreTakenAway(SurfaceView main)
{
    const Rect restored = patch_.at;
    RestoreFrom(patch_, main, restored);
    Synchronize();
    return restored;
}

Rect CharacterDrawing::Delete(SurfaceView main, const Rect& character)
{
    // A frame taken away and not drawn over goes before anything else is taken away.
    const Rect flushed = takenAway_ ? RestoreTakenAway(main) : Rect{};
    if (difference_ == Difference::None) return flushed;
    const Rect inside = Intersection(character, main.Bounds());
    // A frame wholly inside is left for Put, which restores only what the new frame does not
    // cover.
    if (difference_ == Difference::Drawn && Contains(inside, Intersection(drawn_.Bounds(), main.Bounds()))) {
        takenAway_ = drawn_;
        return {};
    }
    const Rect restored = Intersection(inside, patch_.at);
    if (restored.Empty()) return {};
    RestoreFrom(patch_, main, restored);
    if (Contains(inside, patch_.at)) Synchronize();
    else difference_ = Difference::Unknown;
    return restored;
}

Rect CharacterDrawing::Put(const SpriteFrames& frames, const WipeTable& wipe, SurfaceView main, const Placement& now)
{
    const Rect bounds = main.Bounds();
    const Rect strip = Intersection(now.RagStrip(), bounds);
    Rect changed = Intersection(FrameBounds(frames, now), bounds);
    // Where main is the background but for a frame taken away, the patch needs to hold only what
    // this frame and its strip change; elsewhere it keeps holding what it held.
    const bool known = takenAway_ || difference_ == Difference::None;
    const Rect needed = EnclosingWithin(bounds, changed, strip);
    TakeBackground(main, patch_, spare_, known ? needed : EnclosingWithin(bounds, needed, patch_.at));
    WipeStrip(frames, wipe, spare_, now.RagStrip(), bounds);
    if (takenAway_) {
        RestoreUncovered(frames, patch_, main, *takenAway_, now);
        changed = EnclosingWithin(bounds, changed, FrameBounds(frames, *takenAway_));
    }
    // Where main was the background, only the freshly wiped pixels can differ among the clear ones.
    const Rect restored = known ? strip : Intersection(now.Bounds(), spare_.at);
    RestoreAroundFrame(frames, spare_, main, restored, now);
    BlendFrame(frames, spare_, main, now);
    std::swap(patch_, spare_);
    difference_ = known ? Difference::Drawn : Difference::Unknown;
    drawn_ = now;
    takenAway_.reset();
    return EnclosingWithin(bounds, changed, restored);
}

void CharacterDrawing::RevealBackground(SurfaceView main) const { RestoreFrom(patch_, main, patch_.at); }

} // namespace wipora
