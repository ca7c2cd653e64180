#include "SpriteSheet.h"

#include <cmath>

#include "saver/Sheet.h"

#include "Canvas.h"
#include "Character.h"
#include "CrawlPose.h"
#include "Ink.h"

namespace artgen {
namespace {

// The glossy floor mirrors the figure about the line its knees rest on.
constexpr double kMirrorY = kFloorY + 2;
constexpr double kReflectionDepth = 44;
constexpr double kReflectionStrength = 0.42;
constexpr double kHaloWidth = 1.6;
constexpr double kHaloStrength = 0.45;
// Right of the rag and the hands on it.
constexpr double kRagClearRight = 116;

void DrawFigure(cairo_t* cr, const CrawlPose& pose)
{
    DrawRag(cr, pose);
    DrawCrawler(cr, pose);
}

// figure is painted in the current user space; the reflection is flipped
// about the floor line and fades with depth.
void DrawReflection(cairo_t* cr, cairo_pattern_t* figure)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, kMirrorY, wipora::CellWidth, wipora::CellHeight - kMirrorY);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, 2 * kMirrorY);
    cairo_scale(cr, 1, -1);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    PatternPtr mirrored(cairo_pop_group(cr));
    PatternPtr fade(cairo_pattern_create_linear(0, kMirrorY, 0, kMirrorY + kReflectionDepth));
    cairo_pattern_add_color_stop_rgba(fade.get(), 0, 0, 0, 0, kReflectionStrength);
    cairo_pattern_add_color_stop_rgba(fade.get(), 0.45, 0, 0, 0, kReflectionStrength * 0.35);
    cairo_pattern_add_color_stop_rgba(fade.get(), 1, 0, 0, 0, 0);
    cairo_set_source(cr, mirrored.get());
    cairo_mask(cr, fade.get());
    cairo_restore(cr);
}

// A soft contact shadow: darkest right under the figure, gone a few pixels out.
void DrawShadow(cairo_t* cr, const CrawlPose& pose)
{
    const auto blob = [cr](double cx, double cy, double rx, double ry, double strength) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        PatternPtr soft(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1));
        cairo_pattern_add_color_stop_rgba(soft.get(), 0, 0.05, 0.04, 0.1, strength);
        cairo_pattern_add_color_stop_rgba(soft.get(), 0.6, 0.05, 0.04, 0.1, strength * 0.55);
        cairo_pattern_add_color_stop_rgba(soft.get(), 1, 0.05, 0.04, 0.1, 0);
        cairo_set_source(cr, soft.get());
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    blob(140 + pose.bodyShift.x, kFloorY + 2, 130, 9, 0.55);
    blob(pose.knee[kNear].x + 20, kFloorY + 1, 45, 5, 0.35);
    blob(62, kFloorY + 3, 50, 6, 0.35);
}

} // namespace

// A faint light rim just outside the dark outline, so the figure stands
// out on dark desktops too; on light ones it disappears.
void DrawHalo(cairo_t* cr, cairo_pattern_t* figure)
{
    cairo_push_group(cr);
    for (int i = 0; i < 8; ++i) {
        const double angle = kTau * i / 8;
        cairo_save(cr);
        cairo_translate(cr, kHaloWidth * std::cos(angle), kHaloWidth * std::sin(angle));
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_mask(cr, figure);
        cairo_restore(cr);
    }
    PatternPtr halo(cairo_pop_group(cr));
    cairo_set_source(cr, halo.get());
    cairo_paint_with_alpha(cr, kHaloStrength);
}

// What the floor mirrors: the legs and the rag's front edge. The rag's top
// and the hands on it lie flat, so they have no reflection of their own.
void DrawMirroredParts(cairo_t* cr, const CrawlPose& pose)
{
    DrawFigure(cr, pose);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, 0, 0, kRagClearRight, kFloorY - 9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawCell(cairo_t* cr, const CrawlPose& pose)
{
    cairo_push_group(cr);
    DrawMirroredParts(cr, pose);
    PatternPtr mirrored(cairo_pop_group(cr));
    DrawReflection(cr, mirrored.get());
    cairo_push_group(cr);
    DrawFigure(cr, pose);
    PatternPtr figure(cairo_pop_group(cr));
    DrawShadow(cr, pose);
    DrawHalo(cr, figure.get());
    cairo_set_source(cr, figure.get());
    cairo_paint(cr);
}

SpriteSheet DrawSpriteSheet()
{
    constexpr int width = wipora::CellWidth * wipora::CellColumns, height = wipora::CellHeight * wipora::CellRows;
    SpriteSheet sheet{RgbImage(width, height), RgbImage(width, height)};
    for (int n = 0; n < wipora::FrameCount; ++n) {
        Canvas cell(wipora::CellWidth, wipora::CellHeight);
        DrawCell(cell.Cr(), PoseAt(static_cast<double>(n) / wipora::FrameCount));
        const wipora::Rect at = wipora::CellOf(n);
        cell.SplitColourAlpha(sheet.colour, sheet.alpha, at.x, at.y);
    }
    return sheet;
}

} // namespace artgen
