#include "pixels/BlockCopies.h"
#include "saver/Sheet.h"
#include "saver/SpriteCells.h"

#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace wipora {
namespace {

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

std::uint32_t BlockPixel(const PixelBlock& block, int w, int i, int j)
{
    const auto bytes = block.Pixels(static_cast<std::int64_t>(w) * (j + 1));
    const std::size_t at = 3 * (static_cast<std::size_t>(j) * w + i);
    return Bgr(bytes[at + 2], bytes[at + 1], bytes[at]);
}

bool Inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

struct ClipCase {
    const char* name;
    int surfaceW, surfaceH;
    Rect block;
    Rect touched; // what a read and write back at the same place may change
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

class BlockClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BlockClipping, ReadsAndWritesOnlyInsideTheSurface)
{
    const ClipCase& c = GetParam();
    const Surface source = Distinct(c.surfaceW, c.surfaceH);
    PixelBlock block;
    GetBlock(source, c.block.x, c.block.y, c.block.w, c.block.h, block);
    for (int j = 0; j < c.block.h; ++j)
        for (int i = 0; i < c.block.w; ++i) {
            const int x = c.block.x + i, y = c.block.y + j;
            const std::uint32_t expected = Inside(source.Bounds(), x, y) ? source.Pixel(x, y) : 0;
            ASSERT_EQ(BlockPixel(block, c.block.w, i, j), expected) << "block pixel " << i << ", " << j;
        }

    Surface target = Filled(c.surfaceW, c.surfaceH, Untouched);
    PutBlock(target, c.block.x, c.block.y, c.block.w, c.block.h, block);
    for (int y = 0; y < c.surfaceH; ++y)
        for (int x = 0; x < c.surfaceW; ++x)
            ASSERT_EQ(target.Pixel(x, y), Inside(c.touched, x, y) ? source.Pixel(x, y) : Untouched) << x << ", " << y;
}

// The same rectangles through a view of the surface's size inside a larger surface, as a
// monitor's part of a surface over every monitor: the view clips as its own surface would, and
// nothing of the larger surface beyond it is read or written.
TEST_P(BlockClipping, ThroughAViewReadAndWriteOnlyInsideIt)
{
    const ClipCase& c = GetParam();
    constexpr int left = 37, top = 21;
    const Rect area{left, top, c.surfaceW, c.surfaceH};
    const Surface source = Distinct(c.surfaceW + 2 * left, c.surfaceH + 2 * top);
    PixelBlock block;
    GetBlock(ConstSurfaceView(source, area), c.block.x, c.block.y, c.block.w, c.block.h, block);
    for (int j = 0; j < c.block.h; ++j)
        for (int i = 0; i < c.block.w; ++i) {
            const int x = c.block.x + i, y = c.block.y + j;
            const std::uint32_t expected = Inside({0, 0, c.surfaceW, c.surfaceH}, x, y) ? source.Pixel(left + x, top + y) : 0;
            ASSERT_EQ(BlockPixel(block, c.block.w, i, j), expected) << "block pixel " << i << ", " << j;
        }

    Surface target = Filled(source.Width(), source.Height(), Untouched);
    PutBlock(SurfaceView(target, area), c.block.x, c.block.y, c.block.w, c.block.h, block);
    const Rect touched{c.touched.x + left, c.touched.y + top, c.touched.w, c.touched.h};
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            ASSERT_EQ(target.Pixel(x, y), Inside(touched, x, y) ? source.Pixel(x, y) : Untouched) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Rectangles, BlockClipping,
                         ::testing::Values(ClipCase{"LeftEdge", 640, 400, {-100, 50, 320, 180}, {0, 50, 220, 180}},
                                           ClipCase{"BottomRightCorner", 640, 400, {630, 390, 320, 180}, {630, 390, 10, 10}},
                                           ClipCase{"TopLeftCorner", 640, 400, {-319, -179, 320, 180}, {0, 0, 1, 1}},
                                           ClipCase{"RightEdge", 640, 400, {500, 100, 320, 180}, {500, 100, 140, 180}},
                                           ClipCase{"TopEdge", 640, 400, {40, -100, 320, 180}, {40, 0, 320, 80}},
                                           ClipCase{"Inside", 640, 400, {17, 33, 320, 180}, {17, 33, 320, 180}},
                                           ClipCase{"WhollyLeft", 640, 400, {-320, 0, 320, 180}, {}},
                                           ClipCase{"WhollyRight", 640, 400, {640, 0, 320, 180}, {}},
                                           ClipCase{"WhollyBelow", 640, 400, {0, 400, 320, 180}, {}},
                                           ClipCase{"WhollyAbove", 640, 400, {0, -180, 320, 180}, {}},
                                           ClipCase{"OutOnEverySide", 100, 50, {-10, -20, 320, 180}, {0, 0, 100, 50}},
                                           ClipCase{"OnePixelScreen", 1, 1, {-5, -5, 320, 180}, {0, 0, 1, 1}},
                                           ClipCase{"RagStripAtTheLeft", 640, 400, {-5, 380, 24, 63}, {0, 380, 19, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blocks, EveryWidthKeepsItsRowsApart)
{
    // Rows of every width from 1 to 40 pixels, so the four-pixel steps and the pixel-by-pixel
    // ends of the copies meet every remainder, at both ends of a clipped row.
    const Surface source = Distinct(64, 8);
    for (int w = 1; w <= 40; ++w)
        for (int x : {-3, 0, 5, 64 - w + 2}) {
            SCOPED_TRACE(::testing::Message() << "width " << w << " at " << x);
            PixelBlock block;
            GetBlock(source, x, 2, w, 5, block);
            Surface target = Filled(64, 8, Untouched);
            PutBlock(target, x, 2, w, 5, block);
            const Rect touched = Intersection({x, 2, w, 5}, target.Bounds());
            for (int y = 0; y < 8; ++y)
                for (int column = 0; column < 64; ++column)
                    ASSERT_EQ(target.Pixel(column, y), Inside(touched, column, y) ? source.Pixel(column, y) : Untouched)
                        << column << ", " << y;
        }
}

TEST(Blocks, ARoundTripKeepsEveryChannelValue)
{
    // Each channel runs through all 256 values.
    Surface source(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) source.SetPixel(x, y, Bgr(x, y, (x + y) & 0xFF));
    Surface target(256, 256);
    PixelBlock block;
    for (int top = 0; top < 256; top += 180) {
        GetBlock(source, 0, top, 256, 180, block);
        PutBlock(target, 0, top, 256, 180, block);
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(target.Pixel(x, y), source.Pixel(x, y)) << x << ", " << y;
}

TEST(Blocks, ABlockTooSmallForTheRectangleIsRefused)
{
    const Surface source = Distinct(400, 200);
    Surface target(400, 200);
    PixelBlock block;
    EXPECT_THROW(GetBlock(source, 0, 0, 321, 180, block), Exception);
    EXPECT_THROW(PutBlock(target, 0, 0, 320, 181, block), Exception);
    EXPECT_THROW(GetBlock(source, 0, 0, 1 << 16, 1 << 16, block), Exception);
    // An empty or negative size copies nothing.
    GetBlock(source, 0, 0, -5, 10, block);
    PutBlock(target, 0, 0, 10, -5, block);
    EXPECT_EQ(target.Pixel(0, 0), 0u);
}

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
    const int dx = c.x - c.source.x, dy = c.y - c.source.y;
    for (int y = 0; y < into.Height(); ++y)
        for (int x = 0; x < into.Width(); ++x) {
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
    const Rect fromArea{25, 20, 100, 60}, intoArea{30, 40, 80, 50};
    CopyRect(ConstSurfaceView(from, fromArea), c.source, SurfaceView(into, intoArea), c.x, c.y);
    const int dx = c.x - c.source.x, dy = c.y - c.source.y;
    for (int y = 0; y < into.Height(); ++y)
        for (int x = 0; x < into.Width(); ++x) {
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
        PixelBlock block;
        GetBlock(view, 0, 0, 50, 30, block);
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 50; ++i) {
                const int x = c.area.x + i, y = c.area.y + j;
                const bool inView = Inside(c.bounds, i, j);
                ASSERT_EQ(inView, Inside(source.Bounds(), x, y) && Inside(c.area, x, y)) << i << ", " << j;
                ASSERT_EQ(BlockPixel(block, 50, i, j), inView ? source.Pixel(x, y) : 0u) << i << ", " << j;
            }
        if (!c.bounds.Empty()) {
            EXPECT_EQ(view.InSurface(c.bounds), Intersection(c.area, source.Bounds()));
        }
    }
}

TEST(MirrorCells, ReversesEachCellLeftToRight)
{
    const Surface sheet = Distinct(1280, 360);
    Surface mirrored(1280, 360);
    MirrorCells(sheet, mirrored);
    EXPECT_EQ(mirrored.Pixel(CellOf(5).x, CellOf(5).y), sheet.Pixel(639, 180));
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        for (int j = 0; j < CellHeight; ++j)
            for (int i = 0; i < CellWidth; ++i)
                ASSERT_EQ(mirrored.Pixel(cell.x + CellWidth - 1 - i, cell.y + j), sheet.Pixel(cell.x + i, cell.y + j))
                    << "frame " << frame << " column " << i << " row " << j;
    }
}

TEST(MirrorCells, ASheetSmallerThanTheGridMirrorsWhatItHas)
{
    const Surface sheet = Distinct(500, 200);
    Surface mirrored(500, 200);
    MirrorCells(sheet, mirrored);
    EXPECT_EQ(mirrored.Pixel(319, 0), sheet.Pixel(0, 0));
    EXPECT_EQ(mirrored.Pixel(460, 190), sheet.Pixel(499, 190)); // cell 5 lacks its columns from 500
    EXPECT_EQ(mirrored.Pixel(320, 0), 0u);                      // its source column 639 is missing
}

bool SameBlock(const PixelBlock& a, const PixelBlock& b, int pixels) { return std::ranges::equal(a.Pixels(pixels), b.Pixels(pixels)); }

// Each of the four sheets distinct from the others, so a cell taken from the wrong sheet or the
// wrong place shows.
TEST(SpriteCells, HoldWhatGetBlockReadsFromEachSheetsCells)
{
    const Surface color = Distinct(1280, 360), alpha = Filled(1280, 360, 0x00102030), mask = Distinct(25, 63);
    Surface colorR = Distinct(1280, 360), alphaR(1280, 360);
    MirrorCells(color, colorR);
    MirrorCells(Distinct(1300, 400), alphaR);
    SpriteCells cells;
    cells.Take(color, alpha, colorR, alphaR, mask);
    PixelBlock expected;
    constexpr int cellPixels = CellWidth * CellHeight;
    for (int frame = 0; frame < FrameCount; ++frame) {
        SCOPED_TRACE(frame);
        const Rect cell = CellOf(frame);
        const struct {
            const Surface& sheet;
            const PixelBlock& taken;
        } pairs[] = {{color, cells.Colour(0, frame)},
                     {alpha, cells.Alpha(0, frame)},
                     {colorR, cells.Colour(1, frame)},
                     {alphaR, cells.Alpha(1, frame)}};
        for (const auto& pair : pairs) {
            GetBlock(pair.sheet, cell.x, cell.y, CellWidth, CellHeight, expected);
            ASSERT_TRUE(SameBlock(pair.taken, expected, cellPixels));
        }
    }
    GetBlock(mask, 0, 0, RagWidth, RagHeight, expected);
    EXPECT_TRUE(SameBlock(cells.RagMask(), expected, RagWidth * RagHeight));
}

TEST(SpriteCells, AnyDirectionButZeroFacesRightAndAFrameOffTheSheetIsRefused)
{
    SpriteCells cells;
    EXPECT_EQ(&cells.Colour(7, 3), &cells.Colour(1, 3));
    EXPECT_EQ(&cells.Alpha(-1, 3), &cells.Alpha(1, 3));
    EXPECT_NE(&cells.Colour(0, 3), &cells.Colour(1, 3));
    EXPECT_THROW(cells.Colour(0, FrameCount), Exception);
    EXPECT_THROW(cells.Alpha(1, -1), Exception);
}

} // namespace
} // namespace wipora
