// Reads the committed pictures back as the saver will and checks what the
// saver relies on: formats and sizes, the rag mask's exact rows, the sprite
// sheets' alpha rules, the rag strip being solid, and the cycle's motion.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The default members make Rgb{} black, which the tests below use as the expected colour of
// see-through pixels.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A file that cannot be opened records a failure but does not stop the test. The result is then
// empty, so callers check the size before they index.
Bytes ReadAll(const std::string& name)
{
    const std::string path = std::string(WIPORA_ASSETS_DIR) + "/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file) ADD_FAILURE() << "cannot open " << path;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Little-endian: the bytes 0x34 0x12 give 0x1234. Reads go through at(), so a truncated file
// throws instead of reading past the end.
std::uint32_t U16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// BITMAPINFOHEADER fields, and the pixels top-down with palettes applied.
struct Bitmap {
    int width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0, coloursUsed = 0;
    std::vector<Rgb> palette;
    std::vector<Rgb> pixels;
    std::vector<std::uint8_t> indices; // 4-bit pictures only
    // Only the combined index is checked. An x equal to width gives the first pixel of the next
    // row, not an exception, so tests assert the width before they rely on columns.
    const Rgb& At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Decodes an info header and its rows starting at `at`; rowsHeight lets an
// icon entry, whose header declares colour and mask rows together, pass the
// colour part's height.
Bitmap DecodeDib(const Bytes& b, std::size_t at, std::size_t pixelsAt, int rowsHeight)
{
    Bitmap bmp;
    EXPECT_EQ(U32(b, at), 40u) << "info header size";
    bmp.width = static_cast<int>(U32(b, at + 4));
    bmp.height = rowsHeight;
    EXPECT_EQ(U16(b, at + 12), 1u) << "planes";
    bmp.bitCount = static_cast<int>(U16(b, at + 14));
    bmp.compression = U32(b, at + 16);
    bmp.imageSize = U32(b, at + 20);
    bmp.coloursUsed = U32(b, at + 32);
    const std::size_t paletteAt = at + 40;
    // Palette entries are four bytes each, stored blue, green, red and a spare byte; the offsets
    // 2, 1, 0 turn them into Rgb order.
    if (bmp.bitCount == 4)
        for (int i = 0; i < 16; ++i)
            bmp.palette.push_back({b.at(paletteAt + i * 4 + 2), b.at(paletteAt + i * 4 + 1), b.at(paletteAt + i * 4)});
    // Rows are padded to a multiple of four bytes. At width 25 and 24 bits a row has 600 bits,
    // which rounds up to 19 words, so 76 bytes rather than 75.
    const std::size_t stride = ((static_cast<std::size_t>(bmp.width) * bmp.bitCount + 31) / 32) * 4;
    for (int y = 0; y < bmp.height; ++y) {
        const std::size_t row = pixelsAt + stride * (bmp.height - 1 - y); // stored bottom-up
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.bitCount == 24) {
                bmp.pixels.push_back({b.at(row + x * 3 + 2), b.at(row + x * 3 + 1), b.at(row + x * 3)});
            } else {
                // One byte holds two pixels, the left one in the high half. Depths other than 24
                // and 4 also come here, but their palette is empty, so the lookup below throws.
                const std::uint8_t pair = b.at(row + x / 2);
                const std::uint8_t index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
                bmp.indices.push_back(index);
                bmp.pixels.push_back(bmp.palette.at(index));
            }
        }
    }
    return bmp;
}

Bitmap LoadBmp(const std::string& name)
{
    const Bytes b = ReadAll(name);
    // 54 is the 14-byte file header plus the 40-byte info header. The size is tested first so that
    // the two signature bytes exist when they are read.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << name << " is not a bitmap file";
        return {};
    }
    EXPECT_EQ(U32(b, 2), b.size()) << name << ": file size field";
    // A top-down bitmap stores a negative height. The row loop in DecodeDib would then not run,
    // and the picture would come back without pixels.
    const int height = static_cast<int>(U32(b, 22));
    return DecodeDib(b, 14, U32(b, 10), height);
}

struct BitmapCase {
    const char* name;
    int width, height, bitCount;
};

// The expected values are written out here rather than taken from the headers, so a picture saved
// again with another size or depth fails.
constexpr std::array<BitmapCase, 9> kBitmaps{{
    {"color.bmp", 1280, 360, 24},
    {"alpha.bmp", 1280, 360, 24},
    {"wipora.bmp", 25, 63, 24},
    {"prev.bmp", 152, 112, 24},
    {"anim.bmp", 1424, 153, 24},
    {"glyph1.bmp", 16, 16, 4},
    {"glyph2.bmp", 16, 16, 4},
    {"glyph3.bmp", 16, 16, 4},
    {"glyph4.bmp", 16, 16, 4},
}};

TEST(AssetsTest, BitmapsHaveTheirFormatAndSize)
{
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.name);
        const Bytes raw = ReadAll(c.name);
        // Fatal, because the height and the pixel offset are read straight from the raw bytes
        // below.
        ASSERT_GE(raw.size(), 54u);
        const Bitmap bmp = LoadBmp(c.name);
        EXPECT_EQ(bmp.width, c.width);
        EXPECT_EQ(static_cast<int>(U32(raw, 22)), c.height) << "positive height: rows bottom-up";
        EXPECT_EQ(bmp.bitCount, c.bitCount);
        EXPECT_EQ(bmp.compression, 0u);
        EXPECT_EQ(bmp.coloursUsed, c.bitCount == 4 ? 16u : 0u);
        // The whole file size is worked out from the table, so trailing bytes fail too. For
        // wipora.bmp the stride is 76, and 14 + 40 + 0 + 76 * 63 gives 4842 bytes.
        const std::size_t stride = ((static_cast<std::size_t>(c.width) * c.bitCount + 31) / 32) * 4;
        // Sixteen palette entries of four bytes; 24-bit pictures carry no palette.
        const std::size_t paletteBytes = c.bitCount == 4 ? 64 : 0;
        EXPECT_EQ(U32(raw, 10), 14 + 40 + paletteBytes) << "pixels follow the headers";
        EXPECT_EQ(raw.size(), 14 + 40 + paletteBytes + stride * c.height);
    }
}

TEST(AssetsTest, RagMaskRowsAreExact)
{
    constexpr std::array<std::uint8_t, 12> top{255, 255, 253, 246, 229, 199, 156, 99, 56, 26, 9, 2};
    constexpr std::array<std::uint8_t, 11> bottom{2, 9, 26, 56, 99, 156, 199, 229, 246, 253, 255};
    const Bitmap mask = LoadBmp("wipora.bmp");
    // A picture that failed to load has height 0, so the test ends here instead of throwing in At.
    ASSERT_EQ(mask.height, 63);
    for (int y = 0; y < 63; ++y) {
        // Rows 0 to 11 come from top, rows 52 to 62 from bottom, and the 40 rows between them must
        // be 0.
        const std::uint8_t want = y < 12 ? top[y] : y >= 52 ? bottom[y - 52] : 0;
        for (int x = 0; x < 25; ++x) ASSERT_EQ(mask.At(x, y), (Rgb{want, want, want})) << "x " << x << " y " << y;
    }
}

// Eight cells fill a 1280 x 360 sheet as two rows of four.
constexpr int kCellW = 320, kCellH = 180, kFrames = 8;

struct Sheets {
    Bitmap colour = LoadBmp("color.bmp");
    Bitmap alpha = LoadBmp("alpha.bmp");
    // Frame 5 starts at x 320, y 180. The value is 0 where the figure is solid and 255 where it is
    // clear; red can stand for all three channels because the sheet is checked to be grey.
    int A(int frame, int x, int y) const { return alpha.At(kCellW * (frame % 4) + x, kCellH * (frame / 4) + y).r; }
};

TEST(AssetsTest, AlphaIsGreyAndClearPixelsAreBlack)
{
    const Sheets s;
    // Equal counts let one index address the same pixel in both sheets.
    ASSERT_EQ(s.alpha.pixels.size(), s.colour.pixels.size());
    for (std::size_t i = 0; i < s.alpha.pixels.size(); ++i) {
        const Rgb a = s.alpha.pixels[i];
        ASSERT_TRUE(a.r == a.g && a.g == a.b) << "pixel " << i;
        if (a.r == 255) {
            ASSERT_EQ(s.colour.pixels[i], Rgb{}) << "pixel " << i;
        }
    }
}

// Each frame has a solid figure, empty surroundings and soft edges between.
TEST(AssetsTest, EveryFrameHasSolidClearAndSoftPixels)
{
    const Sheets s;
    for (int n = 0; n < kFrames; ++n) {
        int solid = 0, clear = 0, soft = 0;
        for (int y = 0; y < kCellH; ++y)
            for (int x = 0; x < kCellW; ++x) {
                const int a = s.A(n, x, y);
                // Each comparison adds 0 or 1, and each pixel falls in exactly one of the three
                // classes. A cell has 57600 pixels, so the limits below are 9600 solid and 14400
                // clear.
                solid += a == 0;
                clear += a == 255;
                soft += a > 0 && a < 255;
            }
        EXPECT_GT(solid, kCellW * kCellH / 6) << "frame " << n << ": the figure fills a good part of the cell";
        EXPECT_GT(clear, kCellW * kCellH / 4) << "frame " << n;
        EXPECT_GT(soft, 2000) << "frame " << n << ": anti-aliased edges, shadow and reflection";
    }
}

TEST(AssetsTest, RagStripIsSolidInEveryFrame)
{
    const Sheets s;
    // Both loops include their end values: 63 rows of 24 columns must have alpha 0 in each frame.
    for (int n = 0; n < kFrames; ++n)
        for (int y = 58; y <= 120; ++y)
            for (int x = 50; x <= 73; ++x) ASSERT_EQ(s.A(n, x, y), 0) << "frame " << n << " x " << x << " y " << y;
}

// Below the floor only the reflection and shadow remain: half-transparent,
// and fainter further down.
TEST(AssetsTest, FloorReflectionIsHalfTransparentAndFades)
{
    const Sheets s;
    // Sums the opposite of alpha along one row of a cell, so a clear row gives 0 and ten pixels of
    // alpha 155 in an otherwise clear row give 1000.
    const auto rowOpacity = [&](int n, int y) {
        long sum = 0;
        for (int x = 0; x < kCellW; ++x) sum += 255 - s.A(n, x, y);
        return sum;
    };
    for (int n = 0; n < kFrames; ++n) {
        // Alpha above 64 limits the opacity of each pixel from row 132 down to 190 of 255.
        for (int y = 132; y < kCellH; ++y)
            for (int x = 0; x < kCellW; ++x) ASSERT_GT(s.A(n, x, y), 64) << "frame " << n << " x " << x << " y " << y;
        EXPECT_GT(rowOpacity(n, 134), 0) << "frame " << n << ": there is a reflection";
        EXPECT_GT(rowOpacity(n, 134), 2 * rowOpacity(n, 160)) << "frame " << n;
    }
}

// How far apart two pictures are, coarsely: the mean difference of 10 x 10
// block averages. A slight rocking of the whole body barely moves it; a
// limb swinging to another place does.
using Sampler = std::function<int(int, int)>;
// Movement inside a block leaves its average unchanged, which is why small shifts count for
// little. Strips at the right and bottom narrower than a block are ignored: an 89 x 153 frame is
// compared over 80 x 150. Both w and h must be at least 10, or there is no block to divide by.
double BlockDistance(const Sampler& a, const Sampler& b, int w, int h)
{
    constexpr int block = 10;
    double total = 0;
    int blocks = 0;
    for (int by = 0; by + block <= h; by += block)
        for (int bx = 0; bx + block <= w; bx += block) {
            long sumA = 0, sumB = 0;
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) sumA += a(x, y), sumB += b(x, y);
            // A block that is 30 throughout in one picture and 50 in the other has sums 3000 and
            // 5000, and adds 20.
            total += std::abs(sumA - sumB) / double(block * block);
            ++blocks;
        }
    return total / blocks;
}

// Neighbouring frames, the last and the first included, are much closer to
// each other than the frames half a loop apart: the loop moves, smoothly.
void ExpectSmoothLoop(const std::function<Sampler(int)>& frame, int frames, int w, int h)
{
    // Frame 0 against frame 4 of 8, or 8 of 16, sets the scale for the steps, so the limits need
    // no absolute size of movement.
    const double halfLoop = BlockDistance(frame(0), frame(frames / 2), w, h);
    EXPECT_GT(halfLoop, 1.0) << "the loop moves";
    for (int n = 0; n < frames; ++n) {
        // The remainder pairs the last frame with frame 0, so a jump where the loop closes fails
        // as well. With a half-loop distance of 8, each step must be above 0 and below 6.
        const int next = (n + 1) % frames;
        const double step = BlockDistance(frame(n), frame(next), w, h);
        EXPECT_GT(step, 0.0) << n << " -> " << next << " changes";
        EXPECT_LT(step, 0.75 * halfLoop) << n << " -> " << next;
    }
}

TEST(AssetsTest, CrawlCycleMovesInSmallSteps)
{
    const Sheets s;
    // The frame number is captured by value because the returned sampler outlives the call that
    // makes it; the sheets stay alive until the test ends.
    ExpectSmoothLoop([&s](int n) -> Sampler { return [&s, n](int x, int y) { return s.A(n, x, y); }; }, kFrames, kCellW, kCellH);
}

TEST(AssetsTest, WringingStripLoops)
{
    const Bitmap strip = LoadBmp("anim.bmp");
    constexpr int w = 89, h = 153;
    // Sixteen frames of 89 columns side by side, 1424 in all. On a narrower strip, At would run on
    // into the next row without failing.
    ASSERT_EQ(strip.width, 16 * w);
    ExpectSmoothLoop(
        [&strip](int k) -> Sampler {
            return [&strip, k](int x, int y) {
                const Rgb c = strip.At(w * k + x, y);
                return (c.r + c.g + c.b) / 3;
            };
        },
        16, w, h);
}

TEST(AssetsTest, GlyphsAreBlackAndWhiteOnKeyGreen)
{
    const Rgb green{0, 255, 0}, black{0, 0, 0}, white{255, 255, 255};
    for (const char* name : {"glyph1.bmp", "glyph2.bmp", "glyph3.bmp", "glyph4.bmp"}) {
        SCOPED_TRACE(name);
        const Bitmap glyph = LoadBmp(name);
        // Fatal, so that the corner pixel read next exists.
        ASSERT_EQ(glyph.pixels.size(), 256u);
        EXPECT_EQ(glyph.At(0, 15), green) << "bottom-left pixel is the see-through colour";
        int blacks = 0, whites = 0, others = 0;
        for (const Rgb& c : glyph.pixels) {
            blacks += c == black;
            whites += c == white;
            // Counts blended colours, which would stay visible at the edges when only the exact
            // key colour is made see-through.
            others += !(c == black || c == white || c == green);
        }
        EXPECT_GE(blacks, 10);
        EXPECT_GE(whites, 4);
        EXPECT_EQ(others, 0);
    }
}

TEST(AssetsTest, IconHoldsA32And16PictureWithMasks)
{
    const Bytes ico = ReadAll("wipora.ico");
    // A 6-byte header and two 16-byte directory entries, so the fields read in the loop below
    // exist.
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u) << "icon, not cursor";
    ASSERT_EQ(U16(ico, 4), 2u);
    std::vector<int> sizes;
    for (int i = 0; i < 2; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int size = ico.at(entry);
        SCOPED_TRACE(size);
        sizes.push_back(size);
        EXPECT_EQ(ico.at(entry + 1), size) << "square";
        EXPECT_EQ(ico.at(entry + 2), 16) << "16 colours";
        EXPECT_EQ(U16(ico, entry + 6), 4u) << "bits per pixel";
        const std::uint32_t bytes = U32(ico, entry + 8);
        const std::uint32_t offset = U32(ico, entry + 12);
        ASSERT_LE(offset + bytes, ico.size());
        EXPECT_EQ(U32(ico, offset + 8), 2u * size) << "declared height counts colour and mask rows";
        // The pixels start after the 40-byte info header and a 64-byte palette. The size from the
        // directory entry is passed as the height, since the header's own value is twice that.
        const Bitmap picture = DecodeDib(ico, offset, offset + 40 + 64, size);
        ASSERT_EQ(picture.width, size);
        // For size 32 the colour rows take 16 * 32 = 512 bytes and the mask rows 4 * 32 = 128, so
        // the entry must have 40 + 64 + 512 + 128 = 744 bytes.
        const std::size_t colourBytes = ((size * 4 + 31) / 32) * 4 * static_cast<std::size_t>(size);
        const std::size_t maskStride = ((size + 31) / 32) * 4;
        ASSERT_EQ(bytes, 40 + 64 + colourBytes + maskStride * size);
        // The AND mask: corners show the desktop, the middle is the face,
        // and see-through pixels hold black so the XOR leaves the desktop alone.
        const std::size_t maskAt = offset + 40 + 64 + colourBytes;
        // The mask holds one bit per pixel, leftmost in the highest bit, with rows bottom-up. For
        // x = 10 it reads byte 1 of the row shifted right by 5. A result of 1 means see-through.
        const auto clear = [&](int x, int y) { return (ico.at(maskAt + maskStride * (size - 1 - y) + x / 8) >> (7 - x % 8)) & 1; };
        EXPECT_EQ(clear(0, size - 1), 1);
        EXPECT_EQ(clear(size / 2, size / 2), 0);
        int distinct = 0;
        std::array<bool, 16> seen{};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint8_t index = picture.indices[static_cast<std::size_t>(y) * size + x];
                if (clear(x, y)) {
                    EXPECT_EQ(picture.At(x, y), Rgb{}) << x << "," << y;
                } else if (!seen[index]) {
                    // Only palette entries used by opaque pixels count, each once, so the black
                    // under the mask adds nothing.
                    seen[index] = true;
                    ++distinct;
                }
            }
        EXPECT_GE(distinct, 4) << "a coloured face, not a silhouette";
    }
    // The order matters too: the 32-pixel picture comes first.
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
}

} // namespace
