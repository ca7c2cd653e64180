#include "saver/CharacterDrawing.h"

#include "ReferenceComposite.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <utility>

namespace wipora {
namespace {

using testing::ReferenceDeleteCharacter;
using testing::ReferencePutCharacter;

constexpr int Power = 7;

Surface RagMask()
{
    Surface mask(25, 63);
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 25; ++x) mask.SetPixel(x, y, Bgr(0, 0, y < 12 ? 255 - 20 * y : 0));
    return mask;
}

// A background with no black in it, so every wipe shows.
Surface Desktop(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(100 + x % 150, 100 + y % 150, 180 + (x + y) % 70));
    return picture;
}

bool SamePixels(const Surface& a, const Surface& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

// Whether `after` differs from `before` only inside `changed` (in the surface's coordinates),
// which lies within `area`.
::testing::AssertionResult ChangedOnlyInside(const Surface& before, const Surface& after, const Rect& changed, const Rect& area)
{
    if (!changed.Empty() && Intersection(changed, area) != changed) return ::testing::AssertionFailure() << "the rectangle leaves the view";
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y) && Intersection(changed, {x, y, 1, 1}).Empty())
                return ::testing::AssertionFailure() << "changed outside the rectangle at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

// The product and the reference side by side, on the same part (`area`) of surfaces of one size.
// Every call also checks that the rectangle the drawing reports holds every pixel it changed.
struct SideBySide {
    SideBySide(int width, int height, const Rect& area, Surface alphaSheet = testing::StripedAlphas(1280, 360))
        : colour(testing::NumberedPicture(1280, 360)),
          alpha(std::move(alphaSheet)),
          mask(RagMask()),
          frames(colour, alpha, mask),
          wipe(Power),
          area(area),
          main(Desktop(width, height)),
          referenceBack(main),
          referenceMain(main)
    {
    }

    Rect Delete(int x, int y)
    {
        const Surface before = main;
        const Rect changed = drawing.Delete(SurfaceView(main, area), {x, y, CellWidth, CellHeight});
        ReferenceDeleteCharacter(ConstSurfaceView(referenceBack, area), SurfaceView(referenceMain, area), x, y);
        EXPECT_TRUE(ChangedOnlyInside(before, main, SurfaceView(main, area).InSurface(changed), area)) << "Delete";
        return changed;
    }

    Rect Put(const Placement& at)
    {
        const Surface before = main;
        const Rect changed = drawing.Put(frames, wipe, SurfaceView(main, area), at);
        EXPECT_TRUE(ChangedOnlyInside(before, main, SurfaceView(main, area).InSurface(changed), area)) << "Put";
        ReferencePutCharacter(SurfaceView(referenceBack, area), SurfaceView(referenceMain, area), {colour, alpha, mask, Power}, at.CharX,
                              at.CharY, at.Direction, at.Frame);
        return changed;
    }

    // The background: main with the pixels the character hides put back.
    Surface Back() const
    {
        Surface back = main;
        drawing.RevealBackground(SurfaceView(back, area));
        return back;
    }

    ::testing::AssertionResult Same() const
    {
        if (!SamePixels(Back(), referenceBack)) return ::testing::AssertionFailure() << "imgBack differs";
        if (!SamePixels(main, referenceMain)) return ::testing::AssertionFailure() << "imgMain differs";
        return ::testing::AssertionSuccess();
    }

    Surface colour, alpha, mask;
    SpriteFrames frames;
    WipeTable wipe;
    Rect area;
    Surface main, referenceBack, referenceMain;
    CharacterDrawing drawing;
};

struct ClipCase {
    const char* name;
    int surfaceW, surfaceH;
    int x, y; // the character's corner
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// Drawn, taken away and drawn one step on, as a tick does, in both directions: only the pixels
// inside the surface (or the view) are read and written, and they are what the whole-rectangle
// steps give.
void ExpectTicksAsTheFormulas(int width, int height, const Rect& area, const ClipCase& c)
{
    for (const Facing direction : {Facing::Left, Facing::Right}) {
        SCOPED_TRACE(::testing::Message() << "direction " << direction);
        SideBySide both(width, height, area);
        both.drawing.Synchronize();
        both.Put({c.x, c.y, direction, 3});
        ASSERT_TRUE(both.Same());
        const int step = direction == Facing::Left ? -24 : 24;
        both.Delete(c.x, c.y);
        both.Put({c.x + step, c.y, direction, 4});
        ASSERT_TRUE(both.Same());
        both.Delete(c.x + step, c.y);
        both.Put({c.x + 2 * step, c.y + 7, direction, 5});
        ASSERT_TRUE(both.Same());
    }
}

TEST_P(Clipping, OnTheWholeSurfaceGivesTheFormulasPixels)
{
    const ClipCase& c = GetParam();
    ExpectTicksAsTheFormulas(c.surfaceW, c.surfaceH, {0, 0, c.surfaceW, c.surfaceH}, c);
}

// A monitor's part of a surface over every monitor: nothing beyond the view changes.
TEST_P(Clipping, ThroughAViewGivesTheFormulasPixelsInsideItOnly)
{
    const ClipCase& c = GetParam();
    constexpr int left = 37, top = 21;
    ExpectTicksAsTheFormulas(c.surfaceW + 2 * left, c.surfaceH + 2 * top, {left, top, c.surfaceW, c.surfaceH}, c);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, Clipping,
                         ::testing::Values(ClipCase{"LeftEdge", 640, 400, -100, 50}, ClipCase{"BottomRightCorner", 640, 400, 630, 390},
                                           ClipCase{"TopLeftCorner", 640, 400, -319, -179}, ClipCase{"RightEdge", 640, 400, 500, 100},
                                           ClipCase{"TopEdge", 640, 400, 40, -100}, ClipCase{"Inside", 640, 400, 17, 33},
                                           ClipCase{"WhollyLeft", 640, 400, -344, 0}, ClipCase{"WhollyRight", 640, 400, 640, 0},
                                           ClipCase{"WhollyBelow", 640, 400, 0, 400}, ClipCase{"WhollyAbove", 640, 400, 0, -190},
                                           ClipCase{"OutOnEverySide", 100, 50, -10, -20}, ClipCase{"OnePixelScreen", 1, 1, -5, -5},
                                           ClipCase{"RagStripAtTheLeft", 640, 400, -55, 322}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls in no tick's pattern: drawn twice without taking away, taken away elsewhere, only in
// part, or where it was drawn and then elsewhere again before the next drawing. The background
// is the formulas' after every call, imgMain after every drawing (a frame taken away wholly
// leaves imgMain to the next drawing, which is what the screen next shows).
TEST(CharacterDrawing, AnyOrderOfCallsGivesTheFormulasPixels)
{
    for (const unsigned seed : {11u, 29u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SideBySide both(480, 300, {0, 0, 480, 300});
        std::mt19937 engine(seed);
        const auto place = [&](int spread) { return static_cast<int>(engine() % spread) - 200; };
        Placement last;
        for (int call = 0; call < 80; ++call) {
            SCOPED_TRACE(::testing::Message() << "call " << call);
            const unsigned kind = engine() % 4;
            if (kind == 0) both.Delete(place(700), place(500));
            else if (kind == 1) both.Delete(last.CharX, last.CharY);
            else {
                last = {place(700), place(500), engine() % 2 ? Facing::Right : Facing::Left, static_cast<int>(engine() % FrameCount)};
                both.Put(last);
                ASSERT_TRUE(SamePixels(both.main, both.referenceMain)) << "imgMain differs";
            }
            ASSERT_TRUE(SamePixels(both.Back(), both.referenceBack)) << "imgBack differs";
        }
    }
}

// A sheet clear all over but for a solid box in each cell: frame f's at (30 + f, 20), 200 × 120.
Surface BoxedAlphas()
{
    Surface sheet(1280, 360);
    sheet.Fill(Bgr(0, 0, 255));
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        for (int y = 20; y < 140; ++y)
            for (int x = 30 + frame; x < 230 + frame; ++x) sheet.SetPixel(cell.x + x, cell.y + y, Bgr(0, 0, 0));
    }
    return sheet;
}

// A tick reports the frames' own pixels, the old and the new, not their cells: the screen is
// given no more than changed.
TEST(CharacterDrawing, ATickReportsTheOldAndTheNewFramesOwnPixels)
{
    for (const Facing direction : {Facing::Left, Facing::Right}) {
        SCOPED_TRACE(::testing::Message() << "direction " << direction);
        SideBySide both(640, 400, {0, 0, 640, 400}, BoxedAlphas());
        both.drawing.Synchronize();
        const auto left = [&](int frame) { return direction == Facing::Left ? 30 + frame : CellWidth - 230 - frame; };
        EXPECT_EQ(both.Put({100, 50, direction, 3}), (Rect{100 + left(3), 70, 200, 120}));
        EXPECT_TRUE(both.Delete(100, 50).Empty()) << "left for the next Put";
        const Rect next = both.Put({124, 50, direction, 4});
        const int from = 100 + left(3), to = 124 + left(4) + 200;
        EXPECT_EQ(next, (Rect{from, 70, to - from, 120}));
        EXPECT_TRUE(both.Same());
    }
}

} // namespace
} // namespace wipora
