// Small 2-D helpers for posing the figures.
#pragma once

#include <cmath>
#include <numbers>

namespace artgen {

struct Vec {
    double x = 0;
    double y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
    double Length() const { return std::hypot(x, y); }
    Vec Unit() const
    {
        const double l = Length();
        return l > 0 ? Vec{x / l, y / l} : Vec{};
    }
    Vec Normal() const { return {-y, x}; } // 90 degrees, clockwise on a y-down screen
};

inline Vec Lerp(Vec a, Vec b, double t) { return a + (b - a) * t; }

constexpr double kTau = 2 * std::numbers::pi;

// One full turn of a cycle at phase p (0..1) as a sine.
inline double Wave(double p) { return std::sin(kTau * p); }

// The middle joint of a two-bone limb from root to tip. bend picks the side:
// +1 bends toward Normal() of the root-to-tip direction, -1 away.
inline Vec MiddleJoint(Vec root, Vec tip, double upper, double lower, double bend)
{
    const Vec d = tip - root;
    double reach = d.Length();
    reach = std::fmin(reach, upper + lower - 1e-6);
    const double along = (upper * upper - lower * lower + reach * reach) / (2 * reach);
    const double across = std::sqrt(std::fmax(0.0, upper * upper - along * along));
    const Vec u = d.Unit();
    return root + u * along + u.Normal() * (across * bend);
}

} // namespace artgen
