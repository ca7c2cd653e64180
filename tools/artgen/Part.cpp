/*
 * Draws the figures' parts as cel-shaded shapes and supplies the outlines they are built from. A
 * part is a function that appends its path; DrawPart calls it repeatedly, for the outline and base
 * fill and then for the light and shade bands. The Add functions only append to the current path,
 * while DrawPart and StrokeCurve start a new path and paint it.
 */
#include "Part.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Cairo transforms points as they are added and does not save the path with the state, so the
// shifted outline survives the restore.
void AppendShifted(cairo_t* cr, const PathFn& path, Vec shift)
{
    cairo_save(cr);
    cairo_translate(cr, shift.x, shift.y);
    path(cr);
    cairo_restore(cr);
}

// Paints colour over the part wherever the part moved by shift does not reach.
void PaintUncovered(cairo_t* cr, const PathFn& path, Vec shift, Colour colour)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The erasing below must touch only this flat colour, not the picture already drawn, hence a
    // separate group.
    cairo_push_group(cr);
    SetColour(cr, colour);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_new_path(cr);
    AppendShifted(cr, path, shift);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    // Popping the group also brings back the operator from before the push, so the remaining band
    // is painted normally.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Positive when the points run clockwise on a y-down screen: (0,0), (1,0), (1,1) gives 0.5.
double SignedArea(const std::vector<Vec>& p)
{
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec& a = p[i];
        const Vec& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

} // namespace

void DrawPart(cairo_t* cr, const PathFn& path, const PartStyle& style)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, ink::kOutline);
    // A stroke is centred on the path and the fill then covers its inner half, so double width
    // leaves style.outline showing outside.
    cairo_set_line_width(cr, style.outline * 2);
    cairo_stroke_preserve(cr);
    SetColour(cr, style.paint.base);
    cairo_fill(cr);
    cairo_restore(cr);
    // A band appears on the side opposite its shift: moving the shape right and down uncovers its
    // upper left. Shade comes second and wins where the two overlap.
    PaintUncovered(cr, path, style.lightShift, style.paint.light);
    PaintUncovered(cr, path, style.shadeShift, style.paint.shade);
}

void AddCircle(cairo_t* cr, Vec centre, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, kTau);
    cairo_close_path(cr);
}

void AddEllipse(cairo_t* cr, Vec centre, double rx, double ry, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    // Restoring before any stroke keeps the line width from being stretched with the ellipse. Both
    // radii must be non-zero, or the scale is not invertible.
    cairo_restore(cr);
}

void AddTaperedSegment(cairo_t* cr, Vec a, double ra, Vec b, double rb)
{
    const Vec d = b - a;
    const double length = d.Length();
    // This also catches coinciding centres, so the division below never sees a zero length and s
    // stays strictly between -1 and 1.
    if (length <= std::fabs(ra - rb)) { // one circle holds the other
        AddCircle(cr, ra >= rb ? a : b, std::fmax(ra, rb));
        return;
    }
    const double s = (ra - rb) / length;
    const double theta = std::atan2(d.y, d.x);
    // The angle from the axis to the points where the straight sides touch both circles; its
    // cosine is s. Equal radii give 90 degrees, and radii 10 and 5 at distance 10 give 60.
    const double alpha = std::atan2(std::sqrt(1 - s * s), s);
    const auto onCircle = [](Vec c, double r, double angle) { return Vec{c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; };
    const Vec start = onCircle(a, ra, theta - alpha);
    const Vec toB = onCircle(b, rb, theta - alpha);
    const Vec backToA = onCircle(a, ra, theta + alpha);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, start.x, start.y);
    cairo_line_to(cr, toB.x, toB.y);
    cairo_arc(cr, b.x, b.y, rb, theta - alpha, theta + alpha);
    cairo_line_to(cr, backToA.x, backToA.y);
    cairo_arc(cr, a.x, a.y, ra, theta + alpha, theta - alpha + kTau);
    cairo_close_path(cr);
}

void AddSmoothClosed(cairo_t* cr, std::vector<Vec> p)
{
    // Same turning direction as the arcs above (positive angles, y down).
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    const std::size_t n = p.size();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec& p0 = p[(i + n - 1) % n];
        const Vec& p1 = p[i];
        const Vec& p2 = p[(i + 1) % n];
        const Vec& p3 = p[(i + 2) % n];
        // Each control point lies a sixth of the way along the span between the neighbouring
        // points, so the curve passes smoothly through every point. For points at 0, 6, 12 and 18
        // the controls fall at 8 and 10.
        const Vec c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Vec c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Needs at least one point. The end points stand in for their missing neighbours.
void AddSmoothOpen(cairo_t* cr, const std::vector<Vec>& p)
{
    const std::size_t n = p.size();
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec& p0 = p[i == 0 ? 0 : i - 1];
        const Vec& p1 = p[i];
        const Vec& p2 = p[i + 1];
        const Vec& p3 = p[i + 2 < n ? i + 2 : n - 1];
        const Vec c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Vec c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

void StrokeCurve(cairo_t* cr, const std::vector<Vec>& points, Colour colour, double width, double opacity)
{
    cairo_save(cr);
    cairo_new_path(cr);
    AddSmoothOpen(cr, points);
    SetColour(cr, colour, opacity);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace artgen
