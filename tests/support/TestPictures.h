#pragma once
// Pictures for the tests of the forms, made in memory.
#include "pixels/Surface.h"

#include <cstdint>
#include <vector>

namespace wipora::testing {

// Encodes a picture as a bottom-up 24-bit device-independent bitmap, as resources carry them.
inline std::vector<std::uint8_t> EncodeDib(const Surface& picture)
{
    const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> dib(40 + stride * picture.Height());
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(picture.Width()));
    put32(8, static_cast<std::uint32_t>(picture.Height()));
    dib[12] = 1;
    dib[14] = 24;
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* row = dib.data() + 40 + stride * (picture.Height() - 1 - y);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t pixel = picture.Pixel(x, y);
            row[3 * x] = static_cast<std::uint8_t>(pixel);
            row[3 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    return dib;
}

// A picture in which no two pixels are alike (up to 4096 x 256), so a rectangle taken from the
// wrong place shows.
inline Surface NumberedPicture(int width, int height)
{
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(x & 0xFF, (x >> 8 & 0x0F) | (y & 0x0F) << 4, y & 0xFF));
    return picture;
}

// An alpha sheet with clear stretches of every length from 1 to 8 between solid and
// half-transparent ones, shifted from row to row; green and red differ from blue, which alone
// is the alpha.
inline Surface StripedAlphas(int width, int height)
{
    Surface sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int phase = (x + 3 * y) % 17;
            const int alpha = phase < 8 ? 255 : phase < 12 ? 0 : 40 + 13 * phase;
            sheet.SetPixel(x, y, Bgr(255 - alpha, 7, alpha));
        }
    return sheet;
}

} // namespace wipora::testing
