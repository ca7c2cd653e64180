// One outlined, cel-shaded shape of a figure, and the path builders the
// figures are made of. Every builder adds its subpath in the same turning
// direction, so overlapping pieces fill as one union.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "Geometry.h"
#include "Ink.h"

namespace artgen {

using PathFn = std::function<void(cairo_t*)>;

struct PartStyle {
    Paint paint;
    double outline = 1.8;       // visible outline width outside the shape
    Vec shadeShift{-2.6, -3.2}; // the shade is what this shift uncovers
    Vec lightShift{1.6, 2.2};   // the rim light likewise, on the lit side
};

// Outline, base fill, shade and rim light, all from the one path.
void DrawPart(cairo_t* cr, const PathFn& path, const PartStyle& style);

void AddCircle(cairo_t* cr, Vec centre, double radius);
void AddEllipse(cairo_t* cr, Vec centre, double rx, double ry, double angle = 0);
// The hull of two circles: a limb piece thicker at one end.
void AddTaperedSegment(cairo_t* cr, Vec a, double ra, Vec b, double rb);
// A smooth closed curve through the points (Catmull-Rom turned into Béziers).
void AddSmoothClosed(cairo_t* cr, std::vector<Vec> points);
// A smooth open curve through the points, for folds and seams.
void AddSmoothOpen(cairo_t* cr, const std::vector<Vec>& points);

void StrokeCurve(cairo_t* cr, const std::vector<Vec>& points, Colour colour, double width, double opacity = 1.0);

} // namespace artgen
