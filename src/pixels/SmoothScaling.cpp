/*
 * Scales by working out, once per column and once per row, which two old pixels are blended and
 * how strongly, then combining both axes for each new pixel. All weights are whole numbers, and
 * the only rounding is the final division. ClearWhereBottomLeftColour prepares a glyph beforehand,
 * because after blending its transparent colour could no longer be told apart.
 */
#include "pixels/SmoothScaling.h"

#include <cstdint>
#include <vector>

namespace wipora {
namespace {

// Where one new pixel takes its colour along one axis: two old pixels and their weights, out of
// twice the new length. The new pixel i's centre lies at ((2i + 1) · old − new) / (2 · new) in old
// pixels, so weights in these units are whole numbers and the blend is exact.
struct Tap {
    int first, second;
    std::uint64_t firstWeight, secondWeight;
};

std::vector<Tap> Taps(int oldLength, int newLength)
{
    const std::int64_t unit = 2 * static_cast<std::int64_t>(newLength);
    std::vector<Tap> taps(static_cast<std::size_t>(newLength));
    for (int i = 0; i < newLength; ++i) {
        // From 2 pixels to 4, unit is 8 and at runs -2, 2, 6, 10. The second new pixel thus takes
        // weights 6 and 2, the third 2 and 6, and the outer two a single old pixel each.
        const std::int64_t at = (2 * static_cast<std::int64_t>(i) + 1) * oldLength - newLength;
        int first = 0;
        std::int64_t fraction = 0;
        if (at > 0) {
            first = static_cast<int>(at / unit);
            fraction = at % unit;
        }
        // At or past the last centre there is no right neighbour to blend with, so the last pixel
        // takes the full weight.
        if (first >= oldLength - 1) first = oldLength - 1, fraction = 0;
        // Without a fraction, second repeats first with weight 0, which keeps the index inside the
        // picture.
        const int second = fraction ? first + 1 : first;
        taps[static_cast<std::size_t>(i)] = {first, second, static_cast<std::uint64_t>(unit - fraction),
                                             static_cast<std::uint64_t>(fraction)};
    }
    return taps;
}

} // namespace

Surface ScaledSmoothly(const Surface& picture, int width, int height)
{
    if (width <= 0 || height <= 0 || picture.Width() == 0 || picture.Height() == 0) return {};
    const std::vector<Tap> columns = Taps(picture.Width(), width), rows = Taps(picture.Height(), height);
    // Each axis's weights add up to twice its new length, so the four products add up to 4 · width
    // · height.
    const std::uint64_t whole = 4 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    Surface scaled(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = picture.Row(row.first);
        const std::uint32_t* lower = picture.Row(row.second);
        std::uint32_t* out = scaled.Row(y);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::uint64_t weights[4] = {column.firstWeight * row.firstWeight, column.secondWeight * row.firstWeight,
                                              column.firstWeight * row.secondWeight, column.secondWeight * row.secondWeight};
            const std::uint32_t corners[4] = {upper[column.first], upper[column.second], lower[column.first], lower[column.second]};
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Starting from half the divisor makes the division round to the nearest.
                std::uint64_t sum = whole / 2;
                for (int k = 0; k < 4; ++k) sum += (corners[k] >> shift & 0xFF) * weights[k];
                pixel |= static_cast<std::uint32_t>(sum / whole) << shift;
            }
            out[x] = pixel;
        }
    }
    return scaled;
}

Surface ClearWhereBottomLeftColour(const Surface& glyph)
{
    constexpr std::uint32_t Opaque = 0xFF000000;
    if (glyph.Width() == 0 || glyph.Height() == 0) return {};
    const std::uint32_t transparent = glyph.Pixel(0, glyph.Height() - 1);
    Surface opacity(glyph.Width(), glyph.Height());
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x) {
            const std::uint32_t pixel = glyph.Pixel(x, y);
            // Clear pixels lose their colour as well, so none of it bleeds into the edges: red
            // 0xFFFF0000 blended equally with 0 gives 0x80800000, colour and opacity reduced
            // together. Opaque black stays distinct from clear through its fourth byte.
            opacity.SetPixel(x, y, pixel == transparent ? 0 : Opaque | pixel);
        }
    return opacity;
}

} // namespace wipora
