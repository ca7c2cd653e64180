#pragma once
// Draws one character on its part of imgMain and imgBack, touching only the pixels a tick
// changes. imgMain equals imgBack there but where the frame drawn last is not clear; so taking
// the character away and drawing it one step on means: wiping the rag strip in imgBack,
// restoring from imgBack the old frame's pixels that the new frame does not cover, and the
// wiped pixels it does not cover, and blending the new frame's pixels. imgMain ends as the
// whole-rectangle copy and blend would leave it. Where calls come in another pattern than
// take-away-then-draw, it falls back to copying and blending whole rectangles.
#include "pixels/SurfaceView.h"
#include "saver/Composite.h"
#include "saver/SpriteFrames.h"

#include <optional>

namespace wipora {

// Where a frame is drawn: its cell's top-left corner, its direction (0 facing left, any other
// right) and its frame.
struct Placement {
    int x = 0;
    int y = 0;
    int direction = 0;
    int frame = 0;

    Rect Bounds() const { return {x, y, CellWidth, CellHeight}; }
};

class CharacterDrawing {
public:
    // Tells it that imgMain now equals imgBack on the whole stage. Until then it knows nothing
    // of where they differ.
    void Synchronize();

    // Restores the character's rectangle of main from back. Returns the part of main it may
    // have changed, in the view's coordinates: empty when the next Put does the restoring.
    Rect Delete(ConstSurfaceView back, SurfaceView main, const Rect& character);

    // Wipes the rag strip of `now` into back, then blends the frame over back into main; every
    // other pixel of the frame's rectangle shows back. Returns the smallest rectangle of main
    // that holds every pixel it may have changed (the frames' own bounds where it knows them,
    // not their whole cells), in the view's coordinates.
    Rect Put(const SpriteFrames& frames, const WipeTable& wipe, SurfaceView back, SurfaceView main, const Placement& now);

private:
    enum class Difference {
        None,    // main equals back
        Drawn,   // they differ at most where drawn_ is not clear
        Unknown, // anywhere
    };
    Difference difference_ = Difference::Unknown;
    Placement drawn_;
    // A frame that Delete took away whose pixels main still shows: the next Put restores those
    // the new frame does not cover.
    std::optional<Placement> takenAway_;
};

} // namespace wipora
