/*
 * Draws one loop of the wringing animation as a row of frames, each worked out from its phase
 * alone, a number from 0 up to 1. DrawFrame turns the phase into tightness and roll and hands them
 * to the parts, which keep no state between frames. Parts are painted back to front: drops before
 * the cloth they hang from, fists over the ends of the rope, the bucket's front last. The shared
 * constants for the middle line, rim, tip and grips keep the separately drawn pieces joined.
 */
#include "WringStrip.h"

#include <cmath>

#include "Canvas.h"
#include "Ink.h"
#include "Part.h"

namespace artgen {
namespace {

constexpr double kMidX = kWringFrameWidth / 2.0;
constexpr double kRimY = 112;
constexpr double kTipY = 86; // where the rag's lower end drips from
constexpr double kUpperGripY = 30;
constexpr double kLowerGripY = 62;
constexpr int kDropsPerLoop = 4; // drops fall twice per wring, two at a time apart

PartStyle Style(const Paint& paint) { return PartStyle{paint, 1.5, {-2, -2.4}, {1.2, 1.6}}; }

void DrawBackground(cairo_t* cr)
{
    PatternPtr wall(cairo_pattern_create_linear(0, 0, 0, kWringFrameHeight));
    cairo_pattern_add_color_stop_rgb(wall.get(), 0, 0.95, 0.97, 0.99);
    cairo_pattern_add_color_stop_rgb(wall.get(), 0.8, 0.86, 0.91, 0.96);
    cairo_pattern_add_color_stop_rgb(wall.get(), 1, 0.78, 0.84, 0.91);
    cairo_set_source(cr, wall.get());
    cairo_paint(cr);
}

void DrawBucketBack(cairo_t* cr)
{
    // Inside wall, then the water surface with rings where drops landed.
    DrawPart(
        cr,
        [](cairo_t* c) {
            // As wide as the top of DrawBucketFront, 34 either side of kMidX. Its lower edge, at
            // 120.5, all but meets the front lip, whose curve dips to 120.25.
            AddEllipse(c, {kMidX, kRimY}, 34, 8.5);
        },
        Style(Darker(ink::kBucket, 0.7)));
    cairo_new_path(cr);
    AddEllipse(cr, {kMidX, kRimY + 1.5}, 29, 6);
    SetColour(cr, ink::kWater);
    cairo_fill(cr);
}

void DrawRipples(cairo_t* cr, double phase)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // The same ellipse as the water in DrawBucketBack, so that rings stop at the water's edge;
    // change both together.
    AddEllipse(cr, {kMidX, kRimY + 1.5}, 29, 6);
    cairo_clip(cr);
    for (int d = 0; d < kDropsPerLoop; ++d) {
        const double age = std::fmod(phase * kDropsPerLoop / 2 + d * 0.5 + 1.0, 1.0);
        // A drop lands when its life reaches 0.8; its ring spreads until the next one.
        const double ring = std::fmod(age - 0.8 + 1.0, 1.0);
        // The 1 added before the fmod keeps ring from going negative while age is below 0.8. At
        // age 0.3, ring is 0.5, which gives radius 13 and opacity 0.4.
        const double r = 2 + ring * 22;
        cairo_new_path(cr);
        AddEllipse(cr, {kMidX, kRimY + 2}, r, r * 0.22);
        SetColour(cr, ink::kWhite, 0.8 * (1 - ring));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawBucketFront(cairo_t* cr)
{
    DrawPart(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, kMidX - 34, kRimY);
            cairo_line_to(c, kMidX - 26, kWringFrameHeight - 10);
            cairo_curve_to(c, kMidX - 14, kWringFrameHeight - 4, kMidX + 14, kWringFrameHeight - 4, kMidX + 26, kWringFrameHeight - 10);
            cairo_line_to(c, kMidX + 34, kRimY);
            cairo_curve_to(c, kMidX + 20, kRimY + 11, kMidX - 20, kRimY + 11, kMidX - 34, kRimY);
            cairo_close_path(c);
        },
        Style(ink::kBucket));
    // Rim band and a hoop lower down.
    StrokeCurve(cr, {{kMidX - 33, kRimY + 1}, {kMidX, kRimY + 9}, {kMidX + 33, kRimY + 1}}, ink::kBucket.light, 2.4);
    StrokeCurve(cr, {{kMidX - 29, kRimY + 22}, {kMidX, kRimY + 29}, {kMidX + 29, kRimY + 22}}, ink::kBucket.shade, 2.0);
}

// The twisted middle: a rope of cloth whose spiral ridges lean harder the
// tighter it is wrung.
void DrawTwist(cairo_t* cr, double tightness, double turn)
{
    const double halfWidth = 10 - 2.2 * tightness;
    // The rope overruns both grips by 4, so its ends stay under the fists even when these move 2
    // further apart.
    const double top = kUpperGripY - 4;
    const double bottom = kLowerGripY + 4;
    const PathFn rope = [&](cairo_t* c) {
        AddSmoothClosed(c, {{kMidX - halfWidth - 1, top},
                            {kMidX + halfWidth + 1, top},
                            {kMidX + halfWidth, (top + bottom) / 2},
                            {kMidX + halfWidth + 1, bottom},
                            {kMidX - halfWidth - 1, bottom},
                            {kMidX - halfWidth, (top + bottom) / 2}});
    };
    DrawPart(cr, rope, Style(ink::kRag));
    cairo_save(cr);
    cairo_new_path(cr);
    rope(cr);
    cairo_clip(cr);
    const double spacing = 7.5;
    const double lean = 4 + 6 * tightness;
    // The ridges start above the rope and end below it, so leaning ones still fill its corners.
    // With no turn they sit from 11 to 78.5 while the rope spans 26 to 66; the clip trims the
    // rest.
    for (int i = -2; i < 8; ++i) {
        // A full turn moves the ridges down by one spacing, which looks the same as no move, so
        // the wrap from 1 to 0 causes no jump.
        const double y = top + i * spacing + std::fmod(turn, 1.0) * spacing;
        StrokeCurve(cr,
                    {{kMidX - halfWidth - 2, y - lean},
                     {kMidX - halfWidth * 0.3, y - lean * 0.35},
                     {kMidX + halfWidth * 0.4, y + lean * 0.25},
                     {kMidX + halfWidth + 2, y + lean * 0.5}},
                    ink::kOutline, 1.3, 0.7);
        StrokeCurve(cr,
                    {{kMidX - halfWidth - 2, y - lean + 2.2},
                     {kMidX - halfWidth * 0.3, y - lean * 0.35 + 2.2},
                     {kMidX + halfWidth * 0.4, y + lean * 0.25 + 2.2},
                     {kMidX + halfWidth + 2, y + lean * 0.5 + 2.2}},
                    ink::kRag.shade, 2.2);
    }
    cairo_restore(cr);
}

void DrawClothEnds(cairo_t* cr, double tightness)
{
    // The loose end above the upper hand fans out; the lower end narrows to
    // the point the water runs off.
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddSmoothClosed(c, {{kMidX - 8, kUpperGripY},
                                {kMidX - 16, 12},
                                {kMidX - 9, 5},
                                {kMidX - 1, 10},
                                {kMidX + 7, 4},
                                {kMidX + 15, 10},
                                {kMidX + 8, kUpperGripY}});
        },
        Style(ink::kRag));
    DrawPart(
        cr,
        [&](cairo_t* c) {
            // Tightness draws the sides in by up to 1 each, but the tip stays at kTipY, where
            // DrawDrops hangs its drops.
            AddSmoothClosed(c, {{kMidX - 9, kLowerGripY},
                                {kMidX + 9, kLowerGripY},
                                {kMidX + 10 - tightness, 72},
                                {kMidX + 5, 80},
                                {kMidX + 1.5, kTipY},
                                {kMidX - 2.5, kTipY - 1},
                                {kMidX - 7, 79},
                                {kMidX - 11 + tightness, 71}});
        },
        Style(ink::kRag));
    StrokeCurve(cr, {{kMidX - 4, kLowerGripY + 9}, {kMidX - 1.5, 76}, {kMidX, kTipY - 3}}, ink::kRag.shade, 1.6);
    StrokeCurve(cr, {{kMidX + 4, kLowerGripY + 9}, {kMidX + 3, 75}}, ink::kRag.shade, 1.4);
    StrokeCurve(cr, {{kMidX - 8, 14}, {kMidX - 4, 22}, {kMidX - 3, kUpperGripY - 2}}, ink::kRag.shade, 1.4);
    StrokeCurve(cr, {{kMidX + 8, 12}, {kMidX + 4, 22}}, ink::kRag.shade, 1.4);
}

// A gloved fist closed round the rope, its arm reaching in from one side:
// glove to mid-forearm, then the shirt sleeve.
void DrawFist(cairo_t* cr, double gripY, double side, double roll)
{
    const Vec knuckles{kMidX, gripY};
    // With side 1 the arm comes from the upper right, with -1 from the lower left; side also flips
    // the fingers and thumb below.
    const Vec reach = Vec{side * 2, -side * 1}.Unit();
    const Vec cuff = knuckles + reach * 26;
    // 70 along reach is about 63 sideways, more than the 44.5 from the middle to the frame's edge,
    // so the arm's end is never seen. The clip in DrawWringStrip keeps it out of the next frame.
    const Vec elbow = knuckles + reach * 70;
    // Sleeve, glove, then cuff: each piece covers the end of the one before.
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, cuff - reach * 2, 9, elbow, 11); }, Style(ink::kShirt));
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, knuckles + reach * 8, 7, cuff, 8.5); }, Style(ink::kGlove));
    const Vec across = reach.Normal();
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, cuff + across * 10, 2.8, cuff - across * 10, 2.8); }, Style(ink::kGlove));
    cairo_save(cr);
    cairo_translate(cr, knuckles.x, knuckles.y);
    // Only the hand turns, about the knuckles; the arm is already drawn and stays put.
    cairo_rotate(cr, roll);
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddEllipse(c, {side * 1.5, 0}, 12.5, 9.5);
        },
        Style(ink::kGlove));
    // Curled fingers wrap the front of the fist, the thumb over them.
    for (double dy : {-4.5, 0.0, 4.5}) {
        StrokeCurve(cr, {{-side * 9, dy - 1.5}, {-side * 4, dy + 0.5}}, ink::kOutline, 1.2);
    }
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddEllipse(c, {side * 3, -side * 5.5}, 7, 3.6, -side * 0.35);
        },
        Style(ink::kGlove));
    cairo_restore(cr);
}

void DrawDrop(cairo_t* cr, Vec at, double size)
{
    DrawPart(
        cr,
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, at.x, at.y - 2.2 * size);
            cairo_curve_to(c, at.x + 1.3 * size, at.y - 0.6 * size, at.x + size, at.y + size, at.x, at.y + size);
            cairo_curve_to(c, at.x - size, at.y + size, at.x - 1.3 * size, at.y - 0.6 * size, at.x, at.y - 2.2 * size);
            cairo_close_path(c);
        },
        PartStyle{{ink::kWater, Darker(ink::kWater, 0.75), ink::kWhite}, 1.0, {-1, -1}, {0.8, 0.8}});
}

void DrawDrops(cairo_t* cr, double phase, double tightness)
{
    for (int d = 0; d < kDropsPerLoop; ++d) {
        // Must keep step with age in DrawRipples, which starts a ring as this passes 0.8. A drop
        // swells at the tip until 0.3, falls until 0.8 and is not drawn after that.
        const double life = std::fmod(phase * kDropsPerLoop / 2 + d * 0.5, 1.0);
        if (life < 0.3) {
            DrawDrop(cr, {kMidX + 0.5, kTipY + 1 + 4 * life}, 1.2 + 4 * life);
        } else if (life < 0.8) {
            const double fall = (life - 0.3) / 0.5;
            // Squaring fall makes the drop speed up. At phase 0.25 and d = 0, life is 0.5, fall
            // 0.4 and y = 89 + 25 * 0.16 = 93. As fall nears 1, y nears 114, the centre of the
            // rings.
            DrawDrop(cr, {kMidX + 0.5, kTipY + 3 + (kRimY - kTipY - 1) * fall * fall}, 2.4);
        }
    }
    // Beads squeezed out along the twist while it is tight.
    if (tightness > 0.4) {
        DrawDrop(cr, {kMidX - 9, 44 + 6 * tightness}, 1.3);
        DrawDrop(cr, {kMidX + 8.5, 52 + 4 * tightness}, 1.1);
    }
}

void DrawFrame(cairo_t* cr, double phase)
{
    // Wring, ease off, wring again: the twist tightens and slackens once per loop.
    const double tightness = 0.5 - 0.5 * std::cos(kTau * phase);
    // Zero both when the cloth is slackest (phase 0) and tightest (0.5), and largest halfway
    // between, at 0.32 radians either way.
    const double roll = 0.32 * std::sin(kTau * phase);
    DrawBackground(cr);
    DrawBucketBack(cr);
    DrawRipples(cr, phase);
    DrawDrops(cr, phase, tightness);
    DrawClothEnds(cr, tightness);
    // The turn follows the same curve as tightness, so the ridges slide down while the cloth is
    // wrung and back up as it eases.
    DrawTwist(cr, tightness, 0.5 * (1 - std::cos(kTau * phase)));
    // Wringing pulls the hands apart a little and turns them against each other.
    DrawFist(cr, kUpperGripY - 2 * tightness, 1, roll);
    DrawFist(cr, kLowerGripY + 2 * tightness, -1, -roll);
    DrawBucketFront(cr);
}

} // namespace

RgbImage DrawWringStrip()
{
    Canvas canvas(kWringFrameWidth * kWringFrameCount, kWringFrameHeight);
    cairo_t* cr = canvas.Cr();
    for (int k = 0; k < kWringFrameCount; ++k) {
        // Saved and restored per frame, or the offsets would add up and the clips would shrink to
        // nothing.
        cairo_save(cr);
        cairo_translate(cr, kWringFrameWidth * k, 0);
        cairo_rectangle(cr, 0, 0, kWringFrameWidth, kWringFrameHeight);
        cairo_clip(cr);
        // Without the cast, integer division would give phase 0 in each frame. The last phase is
        // 15/16, since phase 1 would repeat frame 0.
        DrawFrame(cr, static_cast<double>(k) / kWringFrameCount);
        cairo_restore(cr);
    }
    return canvas.Flatten(Rgb{255, 255, 255});
}

} // namespace artgen
