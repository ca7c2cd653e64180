#pragma once
// Draws one character on its part of imgMain, which is the only full-screen picture: the
// background (the wiped snapshot that imgBack stands for) is imgMain itself wherever no
// character hides it, and a small patch of its own holds the background's pixels where one does.
// So a tick wipes the rag strip in the patch, restores from it the old frame's pixels that the
// new frame does not cover and the wiped pixels it does not cover, and blends the new frame's
// pixels over it, touching only the pixels a tick changes; imgMain ends as the whole-rectangle
// copy and blend over a separate imgBack would leave it. Where calls come in another pattern
// than take-away-then-draw, the patch grows to hold every place where the two may differ.
#include "pixels/SurfaceView.h"
#include "saver/Composite.h"
#include "saver/SpriteFrames.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wipora {

// The background's pixels of a rectangle of a view, rows top down, where a character hides them.
struct BackgroundPatch {
    Rect at;
    std::vector<std::uint32_t> pixels;

    // Covers `area` (what it held is not kept), keeping the memory it has.
    void Cover(const Rect& area);
    std::uint32_t* At(int x, int y) { return pixels.data() + static_cast<std::size_t>(y - at.y) * at.w + (x - at.x); }
    const std::uint32_t* At(int x, int y) const { return pixels.data() + static_cast<std::size_t>(y - at.y) * at.w + (x - at.x); }
};

class CharacterDrawing {
public:
    // Tells it that imgMain is now the background everywhere (a fresh snapshot): nothing of the
    // background is held apart.
    void Synchronize();

    // Restores the character's rectangle of main from the background. Returns the part of main
    // it may have changed, in the view's coordinates: empty when the next Put does the
    // restoring.
    Rect Delete(SurfaceView main, const Rect& character);

    // Wipes the rag strip of `now` into the background, then blends the frame over the
    // background into main; every other pixel of the frame's rectangle shows the background.
    // Returns the smallest rectangle of main that holds every pixel it may have changed (the
    // frames' own bounds where it knows them, not their whole cells), in the view's coordinates.
    Rect Put(const SpriteFrames& frames, const WipeTable& wipe, SurfaceView main, const Placement& now);

    // Writes into `main`, a copy of the view's part of imgMain, the background's pixels that the
    // character hides: the picture imgBack holds.
    void RevealBackground(SurfaceView main) const;

private:
    enum class Difference {
        None,    // main is the background everywhere; no patch
        Drawn,   // they differ at most where drawn_ is not clear
        Unknown, // anywhere inside the patch
    };
    // Puts the taken-away frame's pixels back at once; returns where.
    Rect RestoreTakenAway(SurfaceView main);

    Difference difference_ = Difference::None;
    Placement drawn_;
    // A frame that Delete took away whose pixels main still shows: the next Put restores those
    // the new frame does not cover.
    std::optional<Placement> takenAway_;
    // The background wherever main may differ from it; spare_ is the next tick's, kept for its
    // memory.
    BackgroundPatch patch_, spare_;
};

} // namespace wipora
