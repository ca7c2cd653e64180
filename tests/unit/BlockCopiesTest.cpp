/*
 * Checks rectangle copies between surfaces and between views, and the bounds views report. Source
 * pictures carry a different colour at each position and destinations start in one marker colour,
 * so the tests can decide for each destination pixel whether it was copied, and from where. The
 * same table of rectangles runs through whole surfaces and through views of equal size set inside
 * larger surfaces. The last test checks how a view's own coordinates map to its surface.
 */
#include "pixels/BlockCopies.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

// None of its three colour bytes is 0, while Distinct leaves one channel 0 below 256 x 256, so no
// copied pixel in these tests can pass for an untouched one.
constexpr std::uint32_t Untouched = 0x00ABCDEF;

// No two pixels alike up to 4096 × 4096, none equal to Untouched or 0 but the first.
Surface Distinct(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4));
    return picture;
}

Surface Filled(int width, int height, std::uint32_t pixel)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, pixel);
    return picture;
}

// The right and bottom edges lie outside, so a rectangle without width or height contains nothing.
bool Inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// The point x, y is where the corner of source lands before clipping, so it may be negative.
struct CopyCase {
    const char* name;
    Rect source;
    int x, y;
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

class RectCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(RectCopy, IsClippedToBothSurfaces)
{
    const CopyCase& c = GetParam();
    const Surface from = Distinct(100, 60);
    Surface into = Filled(80, 50, Untouched);
    CopyRect(from, c.source, into, c.x, c.y);
    // Subtracting this shift leads from a destination pixel back to its source. In Moved it is 45,
    // 25, so pixel 50, 30 must come from 5, 5.
    const int dx = c.x - c.source.x, dy = c.y - c.source.y;
    for (int y = 0; y < into.Height(); ++y)
        for (int x = 0; x < into.Width(); ++x) {
            // Clipping to the destination needs no term, as the loops visit only its pixels. In
            // SourceSticksOut the columns 0 to 29 and rows 0 to 24 are copied.
            const bool copied = Inside(c.source, x - dx, y - dy) && Inside(from.Bounds(), x - dx, y - dy);
            ASSERT_EQ(into.Pixel(x, y), copied ? from.Pixel(x - dx, y - dy) : Untouched) << x << ", " << y;
        }
}

// Between views at different places of their surfaces, each clipping as a surface of its own.
TEST_P(RectCopy, ThroughViewsIsClippedToBothViews)
{
    const CopyCase& c = GetParam();
    const Surface from = Distinct(140, 90);
    Surface into = Filled(120, 100, Untouched);
    // Both areas have real pixels around them, so clipping to the surface instead of the view
    // would show as a wrong pixel.
    const Rect fromArea{25, 20, 100, 60}, intoArea{30, 40, 80, 50};
    CopyRect(ConstSurfaceView(from, fromArea), c.source, SurfaceView(into, intoArea), c.x, c.y);
    const int dx = c.x - c.source.x, dy = c.y - c.source.y;
    for (int y = 0; y < into.Height(); ++y)
        for (int x = 0; x < into.Width(); ++x) {
            // In Moved, surface pixel 80, 70 is view pixel 50, 30. It comes from 5, 5 of the
            // source view, which is 30, 25 in its surface.
            const int viewX = x - intoArea.x, viewY = y - intoArea.y;
            const bool copied = Inside({0, 0, intoArea.w, intoArea.h}, viewX, viewY) && Inside(c.source, viewX - dx, viewY - dy) &&
                                Inside({0, 0, fromArea.w, fromArea.h}, viewX - dx, viewY - dy);
            ASSERT_EQ(into.Pixel(x, y), copied ? from.Pixel(fromArea.x + viewX - dx, fromArea.y + viewY - dy) : Untouched)
                << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RectCopy,
                         ::testing::Values(CopyCase{"SamePlace", {10, 10, 30, 20}, 10, 10}, CopyCase{"Moved", {0, 0, 30, 20}, 45, 25},
                                           CopyCase{"SourceSticksOut", {-10, -5, 40, 30}, -10, -5},
                                           CopyCase{"DestinationSticksOut", {50, 30, 50, 30}, 60, 40},
                                           CopyCase{"BothStickOut", {90, 50, 320, 180}, -85, -45},
                                           CopyCase{"WhollyOff", {0, 0, 320, 180}, 80, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A view whose area sticks out of its surface holds only the surface's pixels: its own
// coordinates still start at the area's corner.
TEST(SurfaceViews, StickingOutOfTheirSurfaceHoldOnlyItsPixels)
{
    const Surface source = Distinct(20, 20);
    // In the first case the surface starts 10 columns and 5 rows into the area, hence bounds at
    // 10, 5. An area that only touches the edge, or has no width, must give an empty Rect.
    const struct {
        Rect area, bounds;
    } cases[] = {{{-10, -5, 50, 30}, {10, 5, 20, 20}},
                 {{15, 12, 50, 30}, {0, 0, 5, 8}},
                 {{0, 0, 20, 20}, {0, 0, 20, 20}},
                 {{20, 0, 10, 10}, {}},
                 {{3, 4, 0, 5}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area.x << ", " << c.area.y << ", " << c.area.w << ", " << c.area.h);
        const ConstSurfaceView view(source, c.area);
        EXPECT_EQ(view.Bounds(), c.bounds);
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 50; ++i) {
                const int x = c.area.x + i, y = c.area.y + j;
                const bool inView = Inside(c.bounds, i, j);
                // Tests the table's bounds against plain geometry, then lets At be called only
                // inside them.
                ASSERT_EQ(inView, Inside(source.Bounds(), x, y) && Inside(c.area, x, y)) << i << ", " << j;
                if (inView) {
                    ASSERT_EQ(*view.At(i, j), source.Pixel(x, y)) << i << ", " << j;
                }
            }
        if (!c.bounds.Empty()) {
            EXPECT_EQ(view.InSurface(c.bounds), Intersection(c.area, source.Bounds()));
        }
    }
}

} // namespace
} // namespace wipora
