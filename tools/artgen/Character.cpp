#include "Character.h"

#include <cmath>
#include <vector>

#include "Canvas.h"
#include "Part.h"

namespace artgen {
namespace {

Paint SidePaint(const Paint& paint, Side side) { return side == kNear ? paint : Darker(paint); }

PartStyle Style(const Paint& paint) { return PartStyle{paint}; }

constexpr Paint kRagEdge{ink::kRag.shade, Darker(ink::kRag.shade, 0.85), ink::kRag.base};

void DrawLeg(cairo_t* cr, const CrawlPose& pose, Side side)
{
    const Vec hip = pose.hip[side];
    const Vec knee = pose.knee[side];
    const Vec ankle = pose.ankle[side];
    const Vec toe = pose.toe[side];
    // Sock first, so the trouser cuff overlaps it.
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddTaperedSegment(c, ankle + Vec{-4, -1}, 8.5, toe, 6.5);
        },
        Style(SidePaint(ink::kSock, side)));
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddTaperedSegment(c, hip, 17, knee, 13.5);
            AddTaperedSegment(c, knee, 13.5, ankle, 9);
        },
        Style(SidePaint(ink::kTrousers, side)));
    // The crease behind the knee shows the leg folding.
    const Vec back = knee + Vec{11, -9};
    StrokeCurve(cr, {back + Vec{-3, -5}, back, back + Vec{6, 1}}, Darker(ink::kTrousers.shade, 0.8), 1.4);
}

void DrawArm(cairo_t* cr, const CrawlPose& pose, Side side)
{
    const Vec shoulder = pose.shoulder[side];
    const Vec elbow = pose.elbow[side];
    const Vec wrist = pose.wrist[side];
    // Forearm in the rubber glove, upper arm in the sleeve over it.
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, elbow, 7.5, wrist, 7); }, Style(SidePaint(ink::kGlove, side)));
    const Vec cuffAt = Lerp(elbow, wrist, 0.28);
    const Vec across = (wrist - elbow).Unit().Normal();
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, cuffAt + across * 9, 2.6, cuffAt - across * 9, 2.6); },
        Style(SidePaint(ink::kGlove, side)));
    DrawPart(
        cr, [&](cairo_t* c) { AddTaperedSegment(c, shoulder, 11.5, elbow, 8.5); }, Style(SidePaint(ink::kShirt, side)));
}

void DrawHand(cairo_t* cr, const CrawlPose& pose, Side side)
{
    const Vec palm = pose.hand[side];
    const double k = side == kNear ? 1.2 : 1.1; // the far hand is a little further away
    const Paint paint = SidePaint(ink::kGlove, side);
    // The thumb lies on the inner side: toward the far hand for the near one.
    const double inward = side == kNear ? -1 : 1;
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddTaperedSegment(c, palm + Vec{2, inward * 6} * k, 4.6 * k, palm + Vec{-9, inward * 12} * k, 3.4 * k);
        },
        Style(paint));
    // Palm flat on the cloth, four fingers fanned forward.
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddEllipse(c, palm + Vec{1, 0}, 12 * k, 9.5 * k);
            for (int f = 0; f < 4; ++f) {
                const double across = (f - 1.5) * 4.6;
                AddTaperedSegment(c, palm + Vec{-4, across * 0.8} * k, 3.6 * k,
                                  palm + Vec{-19 + std::fabs(across) * 0.35, across * 1.15} * k, 3.1 * k);
            }
            AddTaperedSegment(c, palm + Vec{8, -1} * k, 9 * k, pose.wrist[side], 7);
        },
        Style(paint));
    // Gaps between the fingers.
    for (int f = 0; f < 3; ++f) {
        const double across = (f - 1) * 4.6;
        StrokeCurve(cr, {palm + Vec{-18 + std::fabs(across) * 0.35, across * 1.15} * k, palm + Vec{-9, across * 0.95} * k}, ink::kOutline,
                    1.2);
    }
}

void DrawTorso(cairo_t* cr, const CrawlPose& pose)
{
    const Vec s = pose.bodyShift;
    const Vec h = pose.bodyShift * 0.7;
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddSmoothClosed(c, {Vec{82, 38} + s, Vec{92, 24} + s, Vec{111, 17} + s, Vec{136, 24} + (s + h) * 0.5, Vec{163, 20} + h,
                                Vec{172, 46} + h, Vec{160, 77} + h, Vec{141, 79} + (s + h) * 0.5, Vec{115, 74} + s, Vec{88, 64} + s});
        },
        Style(ink::kShirt));
    // Trousers: seat and hips, with the waistband across the lower back.
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddSmoothClosed(c, {Vec{160, 22} + h, Vec{186, 15} + h, Vec{212, 27} + h, Vec{223, 52} + h, Vec{209, 77} + h, Vec{174, 83} + h,
                                Vec{162, 73} + h, Vec{157, 47} + h});
        },
        Style(ink::kTrousers));
    StrokeCurve(cr, {Vec{161, 25} + h, Vec{160, 48} + h, Vec{163, 73} + h}, ink::kOutline, 1.2, 0.6);
    // A fold in the shirt over the belly where the back arches.
    StrokeCurve(cr, {Vec{129, 68} + s, Vec{139, 63} + s, Vec{147, 66} + s}, ink::kShirt.shade, 1.6);
    StrokeCurve(cr, {Vec{114, 64} + s, Vec{121, 58} + s}, ink::kShirt.shade, 1.6);
}

void DrawHead(cairo_t* cr, Vec c, double tilt, double swing)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, -tilt); // the face is on the left: a positive tilt turns it down
    const Vec o{};
    // Kerchief knot and tails behind the head, lagging the body's rocking.
    DrawPart(
        cr,
        [&](cairo_t* k) {
            AddSmoothClosed(k, {Vec{20, -10}, Vec{36, -17 + 2 * swing}, Vec{40, -9 + 2 * swing}, Vec{27, -3}});
            AddSmoothClosed(k, {Vec{20, -6}, Vec{34, 0 + 2.5 * swing}, Vec{33, 8 + 2.5 * swing}, Vec{21, 1}});
        },
        Style(ink::kKerchief));
    // Skull; the ear goes on over the hair behind it.
    DrawPart(
        cr, [&](cairo_t* k) { AddCircle(k, o, 22); }, Style(ink::kSkin));
    // Hair peeks out at the fringe and behind the ear.
    DrawPart(
        cr,
        [&](cairo_t* k) {
            AddSmoothClosed(k, {Vec{-19, -7}, Vec{-12, -12}, Vec{-4, -8}, Vec{-9, -4}, Vec{-16, -3}});
            AddSmoothClosed(k, {Vec{12, -8}, Vec{22, -6}, Vec{21, 4}, Vec{15, 2}});
        },
        Style(ink::kHair));
    DrawPart(
        cr,
        [&](cairo_t* k) {
            AddEllipse(k, Vec{7, 5}, 3.6, 5);
        },
        PartStyle{ink::kSkin, 1.4});
    // The kerchief wraps the crown from the forehead to the nape.
    DrawPart(
        cr,
        [&](cairo_t* k) {
            AddSmoothClosed(k,
                            {Vec{-21, -6}, Vec{-14, -19}, Vec{2, -25}, Vec{18, -19}, Vec{25, -6}, Vec{20, -1}, Vec{4, -8}, Vec{-12, -9}});
        },
        Style(ink::kKerchief));
    for (const Vec dot : {Vec{-10, -15}, Vec{0, -20}, Vec{11, -17}, Vec{3, -12}, Vec{16, -9}, Vec{-4, -11}}) {
        cairo_new_path(cr);
        AddCircle(cr, dot, 1.7);
        SetColour(cr, ink::kWhite);
        cairo_fill(cr);
    }
    // Face in profile, looking ahead and down at the rag.
    cairo_new_path(cr);
    AddEllipse(cr, Vec{-12, 1}, 2.4, 3.3, 0.1);
    SetColour(cr, ink::kOutline);
    cairo_fill(cr);
    cairo_new_path(cr);
    AddCircle(cr, Vec{-12.6, -0.3}, 0.9);
    SetColour(cr, ink::kWhite);
    cairo_fill(cr);
    StrokeCurve(cr, {Vec{-16, -5}, Vec{-12, -6.5}, Vec{-8, -5.5}}, ink::kHair.shade, 1.4);
    cairo_new_path(cr);
    AddEllipse(cr, Vec{-9, 8}, 4, 2.6);
    SetColour(cr, ink::kBlush, 0.7);
    cairo_fill(cr);
    // Nose and a small determined smile.
    DrawPart(
        cr,
        [&](cairo_t* k) {
            AddEllipse(k, Vec{-21, 4}, 3.2, 3);
        },
        PartStyle{ink::kSkin, 1.4});
    StrokeCurve(cr, {Vec{-19, 11}, Vec{-16, 13}, Vec{-12.5, 12}}, ink::kOutline, 1.4);
    cairo_restore(cr);
}

} // namespace

void DrawRag(cairo_t* cr, const CrawlPose& pose)
{
    // A thick folded cloth flat on the floor, seen from a little above: the
    // far edge is narrower than the near one, and the near edge shows the
    // fold's thickness. at(u, v) walks it: u left to right, v far to near.
    const Vec farLeft{41, 53}, farRight{87, 52}, nearLeft{21, 117}, nearRight{107, 118};
    const auto at = [&](double u, double v) { return Lerp(Lerp(farLeft, farRight, u), Lerp(nearLeft, nearRight, u), v); };
    // The edge is walked densely so the corners stay crisp; a wave along the
    // long edges keeps it cloth rather than board.
    const auto outline = [&](double inset, double drop) {
        std::vector<Vec> p;
        const auto edge = [&](Vec from, Vec to, Vec inward, double wave) {
            for (int i = 0; i < 6; ++i) {
                const double t = i / 6.0;
                p.push_back(Lerp(from, to, t) + inward * inset + inward * (wave * Wave(t)));
            }
        };
        edge(at(0, 0), at(1, 0), {0, 1}, 1.6);
        edge(at(1, 0), at(1, 1), {-1, 0}, 1.0);
        edge(at(1, 1) + Vec{0, drop}, at(0, 1) + Vec{0, drop}, {0, -1}, 1.2);
        edge(at(0, 1), at(0, 0), {1, 0}, -1.0);
        return p;
    };
    const PathFn top = [&](cairo_t* c) { AddSmoothClosed(c, outline(0, 0)); };
    DrawPart(
        cr, [&](cairo_t* c) { AddSmoothClosed(c, outline(0, 3)); }, Style(kRagEdge));
    DrawPart(cr, top, Style(ink::kRag));

    cairo_save(cr);
    cairo_new_path(cr);
    top(cr);
    cairo_clip(cr);
    // The far part of the cloth is a little dimmer: it recedes.
    PatternPtr recede(cairo_pattern_create_linear(0, 52, 0, 118));
    cairo_pattern_add_color_stop_rgba(recede.get(), 0, ink::kRag.shade.r, ink::kRag.shade.g, ink::kRag.shade.b, 0.8);
    cairo_pattern_add_color_stop_rgba(recede.get(), 1, ink::kRag.shade.r, ink::kRag.shade.g, ink::kRag.shade.b, 0);
    cairo_set_source(cr, recede.get());
    cairo_paint(cr);
    // Soft folds fan out from under the pressing hands.
    for (Side side : {kFar, kNear}) {
        const Vec palm = pose.hand[side];
        for (double spread : {-1.0, 0.0, 1.0}) {
            StrokeCurve(cr, {palm + Vec{-6, spread * 4}, palm + Vec{-24, spread * 8}, palm + Vec{-34, spread * 14}}, ink::kRag.shade, 3.2,
                        0.55);
        }
    }
    // The hem's running stitch narrows with the cloth toward its far edge.
    const double dash[] = {2.6, 2.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    AddSmoothClosed(cr, outline(5, 0));
    SetColour(cr, ink::kStitch);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Each pressing hand darkens the cloth just under and behind it.
    for (Side side : {kFar, kNear}) {
        const Vec under = pose.hand[side] + Vec{4, 6};
        cairo_save(cr);
        cairo_translate(cr, under.x, under.y);
        cairo_scale(cr, 24, 11);
        PatternPtr soft(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
        cairo_pattern_add_color_stop_rgba(soft.get(), 0, 0.25, 0.2, 0.15, 0.45);
        cairo_pattern_add_color_stop_rgba(soft.get(), 1, 0.25, 0.2, 0.15, 0);
        cairo_set_source(cr, soft.get());
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void DrawCrawler(cairo_t* cr, const CrawlPose& pose)
{
    DrawLeg(cr, pose, kFar);
    DrawArm(cr, pose, kFar);
    DrawHand(cr, pose, kFar);
    DrawPart(
        cr,
        [&](cairo_t* c) {
            AddTaperedSegment(c, pose.head + Vec{12, 8}, 8.5, pose.shoulder[kNear] + Vec{-6, -12}, 10);
        },
        Style(ink::kSkin));
    DrawTorso(cr, pose);
    DrawHead(cr, pose.head, pose.headTilt, pose.kerchiefSwing);
    DrawLeg(cr, pose, kNear);
    DrawArm(cr, pose, kNear);
    DrawHand(cr, pose, kNear);
}

} // namespace artgen
