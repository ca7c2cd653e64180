// What a display scale must make of the dialogs (ScaledPictures.h).
#include "ScaledPictures.h"

#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace wipora::testing {
namespace {

// The shift picks the channel: 16 for red, 8 for green, 0 for blue.
int Channel(std::uint32_t colour, int shift) { return static_cast<int>(colour >> shift & 0xFF); }

// The picture's pixels, along one axis, around the point that a pixel of the grown picture
// stands for: the one or two whose centres lie nearest on either side of it.
struct Span {
    // Both ends are inclusive, and equal where a single pixel counts.
    int first, last;
};

Span Around(int grown, int grownLength, int length)
{
    // Pixel centres lie at half steps. With 32 pixels grown to 48, grown pixel 1 stands at 1.5 *
    // 32 / 48 - 0.5 = 0.5, between pixels 0 and 1, while grown pixel 0 stands at -0.17 and is
    // clamped to pixel 0 alone.
    const double at = (grown + 0.5) * length / grownLength - 0.5;
    const auto clamp = [&](double i) { return std::clamp(static_cast<int>(i), 0, length - 1); };
    // The tiny margins absorb rounding where a point falls right on a centre: in a tripled
    // picture, grown pixel 4 stands at 1 and must give pixel 1 only, not a neighbour as well.
    return {clamp(std::floor(at + 1e-6)), clamp(std::ceil(at - 1e-6))};
}

struct Verdict {
    long outside = 0; // pixels beyond the colours around them
    long varied = 0;  // pixels whose surroundings differ
    long copied = 0;  // of those, pixels that repeat one of the colours around them
    int firstX = -1, firstY = -1;
};

// Checks each shown pixel against the one to four picture pixels around its point. The picture
// must not be empty, or the clamp in Around would have an upper bound of -1.
Verdict Judge(const Surface& picture, const Surface& shown)
{
    constexpr int Slack = 2;
    Verdict verdict;
    for (int y = 0; y < shown.Height(); ++y) {
        const Span rows = Around(y, shown.Height(), picture.Height());
        for (int x = 0; x < shown.Width(); ++x) {
            const Span columns = Around(x, shown.Width(), picture.Width());
            const std::uint32_t pixel = shown.Pixel(x, y);
            bool inside = true, varied = false, copied = false;
            for (int shift = 0; shift < 24; shift += 8) {
                // The range starts inside out so that the first pixel read sets both ends.
                int low = 255, high = 0;
                for (int py = rows.first; py <= rows.last; ++py)
                    for (int px = columns.first; px <= columns.last; ++px) {
                        low = std::min(low, Channel(picture.Pixel(px, py), shift));
                        high = std::max(high, Channel(picture.Pixel(px, py), shift));
                    }
                // Between neighbours of 100 and 180, anything from 98 to 182 passes; all three
                // channels must.
                inside = inside && Channel(pixel, shift) >= low - Slack && Channel(pixel, shift) <= high + Slack;
                // One channel with a spread above 4 is enough. With a smaller spread, the slack
                // around the two ends would overlap or touch, and blending could not be told from
                // copying.
                varied = varied || high - low > 2 * Slack;
            }
            // A copy means the whole colour matches exactly, without slack.
            for (int py = rows.first; py <= rows.last; ++py)
                for (int px = columns.first; px <= columns.last; ++px) copied = copied || picture.Pixel(px, py) == pixel;
            if (!inside && verdict.outside++ == 0) verdict.firstX = x, verdict.firstY = y;
            // Copies count only where the surroundings differ, since in a flat area even a smooth
            // enlargement repeats the colour.
            if (varied) verdict.varied++, verdict.copied += copied;
        }
    }
    return verdict;
}

// 49 copies among 100 varied pixels pass and 50 fail. A picture without varied pixels gives no
// evidence of smoothness, so it does not pass either.
bool Smooth(const Verdict& verdict) { return verdict.outside == 0 && verdict.varied > 0 && verdict.copied * 2 < verdict.varied; }

bool SameSize(const Surface& a, const Surface& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

bool Scaled(const Surface& picture, const Surface& shown)
{
    return SameSize(picture, shown) ? Equal(picture, shown) : Smooth(Judge(picture, shown));
}

} // namespace

Rect InkBounds(const Surface& picture, std::uint32_t background)
{
    int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            bool ink = false;
            // 85 is a third of 255, and one channel beyond it makes the pixel ink.
            for (int shift = 0; shift < 24; shift += 8)
                ink = ink || std::abs(Channel(picture.Pixel(x, y), shift) - Channel(background, shift)) > 85;
            if (ink) left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    // right stays at -1 only when no ink was found. Otherwise the bounds are inclusive, hence the
    // + 1: ink in columns 3 to 7 is 5 wide.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::uint32_t MostFrequentColour(const Surface& picture)
{
    std::map<std::uint32_t, long> counts;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) ++counts[picture.Pixel(x, y)];
    // The map is ordered by colour and max_element keeps the first of equals, so a tie goes to the
    // lowest colour value. An empty picture gives 0.
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

::testing::AssertionResult SmoothlyScaled(const Surface& picture, const Surface& shown)
{
    if (picture.Width() == 0 || picture.Height() == 0 || shown.Width() == 0 || shown.Height() == 0)
        return ::testing::AssertionFailure() << "an empty picture";
    // Judge would count an exact picture as all copies and reject it, so equal sizes are settled
    // here first.
    if (SameSize(picture, shown)) {
        if (Equal(picture, shown)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not the picture, at its own size";
    }
    const Verdict verdict = Judge(picture, shown);
    if (verdict.outside > 0)
        return ::testing::AssertionFailure() << verdict.outside << " pixels are not the picture's there, the first at (" << verdict.firstX
                                             << ", " << verdict.firstY << ")";
    // A picture with no varied pixels also ends up here, reported as 0 of 0.
    if (!Smooth(verdict))
        return ::testing::AssertionFailure() << "in blocks: " << verdict.copied << " of " << verdict.varied
                                             << " pixels between differing ones repeat one of them";
    return ::testing::AssertionSuccess();
}

std::optional<Rect> FindSmoothlyScaled(const Surface& picture, int width, int height, const Surface& area)
{
    // Positions are tried row by row and the first match wins. An area smaller than the part has
    // no positions at all.
    for (int y = 0; y + height <= area.Height(); ++y)
        for (int x = 0; x + width <= area.Width(); ++x) {
            Surface part(width, height);
            for (int row = 0; row < height; ++row) std::copy_n(area.Row(y + row) + x, width, part.Row(row));
            if (Scaled(picture, part)) return Rect{x, y, width, height};
        }
    return std::nullopt;
}

bool ShowsAFrameScaled(const Surface& strip, int frameWidth, const Surface& shown)
{
    // Leftover columns narrower than a frame are ignored: a strip 70 wide with frames of 32 is
    // tried at 0 and 32. frameWidth must be above zero, or x would never advance.
    for (int x = 0; x + frameWidth <= strip.Width(); x += frameWidth)
        if (SmoothlyScaled(Crop(strip, {x, 0, frameWidth, strip.Height()}), shown)) return true;
    return false;
}

Surface OverFace(const Surface& glyph, std::uint32_t face)
{
    if (glyph.Width() == 0 || glyph.Height() == 0) return {};
    const std::uint32_t transparent = glyph.Pixel(0, glyph.Height() - 1);
    // Every pixel of exactly that colour turns into the face, including those enclosed by the
    // drawing.
    return Drawn(glyph.Width(), glyph.Height(), [&](int x, int y) { return glyph.Pixel(x, y) == transparent ? face : glyph.Pixel(x, y); });
}

} // namespace wipora::testing
