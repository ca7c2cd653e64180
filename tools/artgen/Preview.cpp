/*
 * Paints the title picture in layers, one over the other: blue screen, dust film, figure, name.
 * The dust is built in a group of its own, so the wiped band can be cut out of it without touching
 * the screen below. The band is placed from the saver's rag layout together with kCellAt and
 * kScale, which also place the figure, so rag and clean stripe move together when those change.
 */
#include "Preview.h"

#include <array>
#include <cstdint>

#include "Canvas.h"
#include "CrawlPose.h"
#include "Ink.h"
#include "Part.h"
#include "SpriteSheet.h"
#include "saver/Sheet.h"

namespace artgen {
namespace {

constexpr double kScale = 0.4;
constexpr Vec kCellAt{2, 44};
constexpr const char* kTitle = "ワイポラ";

// The screen underneath: a bright glossy blue, with diagonal gleams.
void DrawDesktop(cairo_t* cr)
{
    PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, kPreviewHeight));
    cairo_pattern_add_color_stop_rgb(sky.get(), 0, 0.10, 0.45, 0.90);
    cairo_pattern_add_color_stop_rgb(sky.get(), 1, 0.30, 0.80, 1.00);
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    // Each pair is a gleam's left edge and width at the top; the bottom lies 40 further left. The
    // first runs from 92..102 down to 52..62.
    for (const auto& [x, w] : {std::array<double, 2>{92, 10}, std::array<double, 2>{112, 4}, std::array<double, 2>{136, 7}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w, 0);
        cairo_line_to(cr, x + w - 40, kPreviewHeight);
        cairo_line_to(cr, x - 40, kPreviewHeight);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
        cairo_fill(cr);
    }
}

// A film of dust everywhere except the band the rag has already wiped, which
// runs from the rag back to the right edge with soft top and bottom edges.
void DrawDust(cairo_t* cr)
{
    cairo_push_group(cr);
    cairo_set_source_rgba(cr, 0.62, 0.56, 0.46, 0.9);
    cairo_paint(cr);
    for (const auto& [x, y, r] : {std::array<double, 3>{30, 20, 26}, std::array<double, 3>{120, 12, 30}, std::array<double, 3>{20, 96, 22},
                                  std::array<double, 3>{135, 100, 26}}) {
        PatternPtr smudge(cairo_pattern_create_radial(x, y, 0, x, y, r));
        cairo_pattern_add_color_stop_rgba(smudge.get(), 0, 0.36, 0.31, 0.25, 0.55);
        cairo_pattern_add_color_stop_rgba(smudge.get(), 1, 0.36, 0.31, 0.25, 0);
        cairo_set_source(cr, smudge.get());
        cairo_paint(cr);
    }
    // Grains of grit, from a fixed-seed generator so every run draws the same.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Relies on unsigned arithmetic wrapping at 32 bits. Dropping the low 8 bits leaves 24,
        // and dividing by 2^24 gives a value from 0 up to, but not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    // A grain takes four numbers in a fixed order: x, y, radius, opacity. One call more or less
    // changes all the later grains.
    for (int i = 0; i < 140; ++i) {
        const double x = next() * kPreviewWidth;
        const double y = next() * kPreviewHeight;
        cairo_new_path(cr);
        AddCircle(cr, {x, y}, 0.4 + next() * 0.8);
        cairo_set_source_rgba(cr, 0.3, 0.26, 0.2, 0.35 + next() * 0.4);
        cairo_fill(cr);
    }
    const double top = kCellAt.y + wipora::RagTop * kScale;
    const double bottom = top + wipora::RagHeight * kScale;
    // The cut starts at the middle of the rag, so its hard left edge lies under the rag that
    // DrawCell paints later.
    const double left = kCellAt.x + (wipora::RagLeftFacingLeft + wipora::RagWidth / 2.0) * kScale;
    PatternPtr band(cairo_pattern_create_linear(0, top, 0, bottom));
    cairo_pattern_add_color_stop_rgba(band.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(band.get(), 0.18, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(band.get(), 0.82, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(band.get(), 1, 0, 0, 0, 0);
    // DEST_OUT erases by the source's alpha alone, so the band's black never shows. Popping the
    // group brings back the earlier operator, and the film is then painted normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_rectangle(cr, left, top, kPreviewWidth - left, bottom - top);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Sparkles on the clean part.
    for (const auto& [x, y, r] : {std::array<double, 3>{132, 74, 5}, std::array<double, 3>{112, 82, 3.5}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r, y);
        // Both control points share one spot near the centre, which bends the sides inwards into a
        // four-pointed star.
        cairo_curve_to(cr, x - r * 0.2, y - r * 0.2, x - r * 0.2, y - r * 0.2, x, y - r);
        cairo_curve_to(cr, x + r * 0.2, y - r * 0.2, x + r * 0.2, y - r * 0.2, x + r, y);
        cairo_curve_to(cr, x + r * 0.2, y + r * 0.2, x + r * 0.2, y + r * 0.2, x, y + r);
        cairo_curve_to(cr, x - r * 0.2, y + r * 0.2, x - r * 0.2, y + r * 0.2, x - r, y);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
}

void DrawTitle(cairo_t* cr, const FontFile& font)
{
    font.Use(cr, 27);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kTitle, &extents);
    // Taking off the bearings centres the ink itself and puts its top at y = 5: a y_bearing of -22
    // would set the baseline at 27.
    const double x = (kPreviewWidth - extents.width) / 2 - extents.x_bearing;
    const double y = 5 - extents.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, kTitle);
    SetColour(cr, ink::kOutline);
    cairo_set_line_width(cr, 4.5);
    // The path is kept for the fill, which covers the inner half of the stroke and leaves 2.25 of
    // outline outside.
    cairo_stroke_preserve(cr);
    PatternPtr fill(cairo_pattern_create_linear(0, y + extents.y_bearing, 0, y));
    cairo_pattern_add_color_stop_rgb(fill.get(), 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(fill.get(), 1, 1.0, 0.86, 0.45);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
}

} // namespace

RgbImage DrawPreview(const FontFile& font)
{
    Canvas canvas(kPreviewWidth, kPreviewHeight);
    cairo_t* cr = canvas.Cr();
    DrawDesktop(cr);
    DrawDust(cr);
    cairo_save(cr);
    cairo_translate(cr, kCellAt.x, kCellAt.y);
    cairo_scale(cr, kScale, kScale);
    DrawCell(cr, PoseAt(0.25));
    cairo_restore(cr);
    DrawTitle(cr, font);
    return canvas.Flatten(Rgb{0, 0, 0});
}

} // namespace artgen
