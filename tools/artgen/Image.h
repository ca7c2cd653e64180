// Plain pixel containers the writers take. Rows run top-down here; the
// bitmap writers turn them bottom-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels; // width * height, row-major

    RgbImage() = default;
    RgbImage(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

using Palette16 = std::array<Rgb, 16>;

// A 4-bit picture: one palette index per pixel.
struct IndexedImage {
    int width = 0;
    int height = 0;
    Palette16 palette{};
    std::vector<std::uint8_t> indices; // width * height, row-major, each < 16

    std::uint8_t At(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace artgen
