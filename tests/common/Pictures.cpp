// Pictures for both systems' tests (Pictures.h).
#include "Pictures.h"

#include "../support/ReferenceComposite.h"
#include "../support/TestPictures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace wipora::testing {
namespace {

// Names a saved picture after the test and, where the run chose one, the screen's size, so that
// runs of one test on screens of two sizes keep their pictures apart.
std::string CaptureName()
{
    // GoogleTest returns null here when no test is running, so a comparison made outside a test
    // still gets a usable name, "capture".
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "capture";
    // Parameterized tests have slashes in their names, which a file name would take for
    // directories: "Sizes/Trail.Shows/0" becomes "Sizes_Trail.Shows_0".
    std::replace(name.begin(), name.end(), '/', '_');
    if (const char* screen = std::getenv("WIPORA_SCREEN")) name += std::string("@") + screen;
    return name;
}

// A .bmp file for a human to look at: the file header, then the picture as a bitmap.
void SaveBmp(const Surface& picture, const std::string& file)
{
    const std::vector<std::uint8_t> bitmap = EncodeDib(picture);
    // The pixel offset written below is 14 + 40 = 54, which is right only while EncodeDib puts a
    // 40-byte info header, and no colour table, before the pixels.
    constexpr std::uint32_t headerBytes = 14, infoBytes = 40;
    std::vector<std::uint8_t> header(headerBytes);
    // BMP numbers are little-endian, lowest byte first: 54 is stored as 36 00 00 00 in hex.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, static_cast<std::uint32_t>(headerBytes + bitmap.size()));
    put32(10, headerBytes + infoBytes);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
}

std::string Hex(std::uint32_t colour)
{
    std::ostringstream out;
    out << "#" << std::hex << std::uppercase;
    // A stream's width holds for the next output only, so it is set after the "#" and just before
    // the colour; 0xFF then comes out as #0000FF.
    out.width(6);
    out.fill('0');
    out << colour;
    return out.str();
}

} // namespace

Surface Drawn(int width, int height, const std::function<std::uint32_t(int x, int y)>& colourAt)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colourAt(x, y));
    return picture;
}

Surface Filled(int width, int height, std::uint32_t colour)
{
    return Drawn(width, height, [&](int, int) { return colour; });
}

Surface Crop(const Surface& picture, const Rect& area)
{
    // The result shrinks to what lies inside the picture, and its (0, 0) is the corner of that
    // clipped part, not of the area asked for.
    const Rect inside = Intersection(area, picture.Bounds());
    return Drawn(inside.w, inside.h, [&](int x, int y) { return picture.Pixel(inside.x + x, inside.y + y); });
}

std::uint32_t DistinctColour(int x, int y, int seed)
{
    const auto red = static_cast<std::uint32_t>(x & 0xFF), green = static_cast<std::uint32_t>(y & 0xFF);
    // For (300, 5), red is 300 & 255 = 0x2C, green is 5, and blue is 1 << 5 = 0x20 with no stripe,
    // as 305 >> 3 is even: 0x2C0520. Seed 1 turns that into 0x2D0421.
    const auto blue = static_cast<std::uint32_t>(((x >> 8) & 7) << 5 | ((y >> 8) & 7) << 2 | (((x + y) >> 3) & 1) * 3);
    const auto flip = static_cast<std::uint32_t>(seed & 0xFF);
    return (red << 16 | green << 8 | blue) ^ (flip << 16 | flip << 8 | flip);
}

Surface DistinctPicture(int width, int height, int seed)
{
    return Drawn(width, height, [&](int x, int y) { return DistinctColour(x, y, seed); });
}

Surface WipedOnce(const Surface& picture, const Rect& area, const Surface& mask, int maskRow, int power)
{
    // A strip of 51 rows starting at mask row 12 needs a mask of at least 63 rows. The area itself
    // is not clipped as in Crop, so it must lie within the picture.
    if (mask.Height() < area.h + maskRow) throw std::runtime_error("the rag mask is too short");
    // The mask is grey: its blue byte is the value that counts.
    return Drawn(area.w, area.h, [&](int x, int y) {
        // Only the mask's first column is read, so one value serves the whole row.
        const int m = static_cast<int>(mask.Pixel(0, y + maskRow) & 0xFF);
        const std::uint32_t c = picture.Pixel(area.x + x, area.y + y);
        const auto channel = [&](int shift) { return ReferenceWipe(static_cast<int>(c >> shift & 0xFF), m, power); };
        // Red, from bits 16 to 23, is the first argument in spite of the helper's name.
        return Bgr(channel(16), channel(8), channel(0));
    });
}

bool Equal(const Surface& a, const Surface& b)
{
    // The sizes must match before the rows are compared, since each row of b is read over the
    // width of a.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

::testing::AssertionResult SamePixels(const Surface& expected, const Surface& actual)
{
    // A difference in size ends the comparison before any pixel is read, and no pictures are
    // saved.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected " << expected.Width()
                                             << "x" << expected.Height();
    long differing = 0;
    // These keep the first difference in reading order, top row first, because they are set only
    // while the count is still zero.
    int firstX = -1, firstY = -1;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (expected.Pixel(x, y) != actual.Pixel(x, y) && differing++ == 0) firstX = x, firstY = y;
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string name = CaptureName();
    // The names depend only on the test and the screen, so a later difference in the same test
    // overwrites these files.
    SaveBmp(expected, name + ".expected.bmp");
    SaveBmp(actual, name + ".actual.bmp");
    return ::testing::AssertionFailure() << differing << " pixels differ; the first at (" << firstX << ", " << firstY << ") is "
                                         << Hex(actual.Pixel(firstX, firstY)) << ", expected " << Hex(expected.Pixel(firstX, firstY))
                                         << " (saved as " << name << ".expected.bmp / .actual.bmp)";
}

::testing::AssertionResult SamePixelsWithin(const Surface& expected, const std::function<Surface()>& read, waiting::Milliseconds timeout)
{
    Surface shown;
    // Polling uses Equal because SamePixels would save files at every mismatch along the way. The
    // condition runs at least once, so shown holds a picture even with a zero timeout, and the
    // result can be ignored: the line below judges the last picture read.
    waiting::WaitUntil([&] { return Equal(expected, shown = read()); }, timeout);
    return SamePixels(expected, shown);
}

} // namespace wipora::testing
