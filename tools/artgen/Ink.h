// The colours the figures are drawn in. Clothing is saturated and every part
// has a dark outline, so the figure reads over light and dark desktops alike.
#pragma once

#include <cairo.h>

namespace artgen {

struct Colour {
    double r, g, b;
};

constexpr Colour Hex(unsigned rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

// Base tone, the cel shade on the side away from the light (upper left), and
// the rim light on the lit side.
struct Paint {
    Colour base;
    Colour shade;
    Colour light;
};

namespace ink {
constexpr Colour kOutline = Hex(0x231a33);
constexpr Paint kSkin{Hex(0xffd1ad), Hex(0xeca27f), Hex(0xffe8d6)};
constexpr Paint kKerchief{Hex(0xe8343f), Hex(0xb21e33), Hex(0xff6f6f)};
constexpr Paint kShirt{Hex(0x36a2ff), Hex(0x1f6cc9), Hex(0x8fd0ff)};
constexpr Paint kTrousers{Hex(0x4059c9), Hex(0x2a3a8f), Hex(0x7189ea)};
constexpr Paint kSock{Hex(0xf7f4ee), Hex(0xc9c3ba), Hex(0xffffff)};
constexpr Paint kGlove{Hex(0xffd230), Hex(0xe39a00), Hex(0xfff08a)};
constexpr Paint kRag{Hex(0xe4f1fb), Hex(0xa9c3da), Hex(0xffffff)};
constexpr Paint kHair{Hex(0x5a3320), Hex(0x3c2014), Hex(0x7d4b2e)};
constexpr Paint kBucket{Hex(0x2fb37a), Hex(0x1d7d55), Hex(0x7fe0b4)};
constexpr Colour kStitch = Hex(0x2f6fd0);
constexpr Colour kBlush = Hex(0xff8f8f);
constexpr Colour kWater = Hex(0x5fb8ff);
constexpr Colour kWhite = Hex(0xffffff);
} // namespace ink

// Parts on the far side of the body sit in the body's shade.
constexpr Colour Darker(Colour c, double k = 0.78) { return {c.r * k, c.g * k, c.b * k}; }
constexpr Paint Darker(const Paint& p, double k = 0.84) { return {Darker(p.base, k), Darker(p.shade, k), Darker(p.light, k)}; }

inline void SetColour(cairo_t* cr, Colour c, double opacity = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, opacity); }

} // namespace artgen
