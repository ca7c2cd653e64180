// The harness's pixel part (Harness.h): pictures, screen captures, comparison and the known
// desktop pattern.
#include "Harness.h"

#include "Canvas.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace wipora::win32test {
namespace {

// Names a saved picture after the test and the screen, so that runs side by side do not
// overwrite each other's pictures.
std::string CaptureName()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "capture";
    std::replace(name.begin(), name.end(), '/', '_');
    const RECT screen = ScreenRect();
    return name + "@" + std::to_string(screen.right) + "x" + std::to_string(screen.bottom);
}

std::string Hex(Rgb colour)
{
    std::ostringstream out;
    out << "#" << std::hex << std::uppercase;
    out.width(6);
    out.fill('0');
    out << colour;
    return out.str();
}

} // namespace

Picture::Picture(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill)
{
}

Picture Picture::Drawn(int width, int height, const std::function<Rgb(int x, int y)>& colourAt)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.At(x, y) = colourAt(x, y);
    return picture;
}

Picture Picture::Crop(const RECT& area) const
{
    const int left = std::clamp<int>(area.left, 0, width_), right = std::clamp<int>(area.right, left, width_);
    const int top = std::clamp<int>(area.top, 0, height_), bottom = std::clamp<int>(area.bottom, top, height_);
    return Drawn(right - left, bottom - top, [&](int x, int y) { return At(left + x, top + y); });
}

void Picture::SaveBmp(const std::filesystem::path& file) const
{
    const BITMAPINFO info = TopDown32(width_, height_);
    const DWORD pixelBytes = static_cast<DWORD>(pixels_.size() * sizeof(Rgb));
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + pixelBytes;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(reinterpret_cast<const char*>(pixels_.data()), pixelBytes);
}

RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Picture CaptureScreen(const RECT& area)
{
    Canvas canvas(Width(area), Height(area));
    HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, Width(area), Height(area), screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
    return canvas.Read();
}

::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                             << expected.Width() << "x" << expected.Height();
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            if (actual.At(x, y) != expected.At(x, y) && differing++ == 0) firstX = x, firstY = y;
    if (differing == 0) return ::testing::AssertionSuccess();
    const std::string name = CaptureName();
    actual.SaveBmp(name + ".actual.bmp");
    expected.SaveBmp(name + ".expected.bmp");
    return ::testing::AssertionFailure() << differing << " pixels differ; the first at (" << firstX << ", " << firstY << "): "
                                         << Hex(actual.At(firstX, firstY)) << ", expected " << Hex(expected.At(firstX, firstY))
                                         << " (saved as " << name << ".actual.bmp / .expected.bmp)";
}

// Red counts x and green y within each 256-pixel block; blue's top bits number the block, so
// no two pixels of a screen up to 2048 x 2048 match, and its low bits draw diagonal stripes
// for a human eye.
Rgb DesktopPattern(int x, int y)
{
    const Rgb red = static_cast<Rgb>(x & 0xFF), green = static_cast<Rgb>(y & 0xFF);
    const Rgb blue = static_cast<Rgb>(((x >> 8) & 7) << 5 | ((y >> 8) & 7) << 2 | (((x + y) >> 3) & 1) * 3);
    return red << 16 | green << 8 | blue;
}

Picture DesktopPatternIn(const RECT& area)
{
    return Picture::Drawn(Width(area), Height(area), [&](int x, int y) { return DesktopPattern(area.left + x, area.top + y); });
}

} // namespace wipora::win32test
