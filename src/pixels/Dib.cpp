/*
 * Checks a bitmap's header once, in the DibView constructor, and works out there where palette and
 * rows lie, so that Pixel can compute addresses directly. DecodeDib fills a surface through such a
 * view and relies on its checks. Nothing but DecodeDib copies pixels: a view and the span from
 * BitmapOfFile point into the caller's bytes, which must outlive them.
 */
#include "pixels/Dib.h"

#include "framework/Exceptions.h"

#include <cstdlib>

namespace wipora {
namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // The lower bytes are shifted as int, which holds them; the top one is made unsigned first,
    // since 0x80 or more would reach the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

DibView::DibView(std::span<const std::uint8_t> dib) : dib_(dib)
{
    const auto bad = [] { return Exception("ビットマップが正しくありません"); };
    constexpr std::size_t headerSize = 40;
    // The length is tested first because ReadU32 indexes without a check.
    if (dib.size() < headerSize || ReadU32(dib, 0) < headerSize) throw bad();
    const auto width = static_cast<std::int32_t>(ReadU32(dib, 4));
    const auto rawHeight = static_cast<std::int32_t>(ReadU32(dib, 8));
    const int bits = ReadU16(dib, 14);
    const std::uint32_t compression = ReadU32(dib, 16);
    std::uint32_t colours = ReadU32(dib, 32);
    constexpr int maxSide = 1 << 15;
    if (width <= 0 || width > maxSide || rawHeight == 0 || std::abs(rawHeight) > maxSide || compression != 0) throw bad();
    if (bits != 4 && bits != 8 && bits != 24) throw bad();
    width_ = width;
    height_ = std::abs(rawHeight);
    bits_ = bits;
    bottomUp_ = rawHeight > 0;

    // A 24-bit picture's rows start right after the header; otherwise a count of 0, or one beyond
    // the depth, means the full palette, 16 entries for 4 bits.
    if (bits == 24) colours = 0;
    else if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    colours_ = colours;
    paletteAt_ = ReadU32(dib, 0);
    rowsAt_ = paletteAt_ + colours * 4;
    // Rounds the row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 units, so 16 bytes.
    stride_ = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (dib.size() < rowsAt_ + stride_ * height_) throw bad();
}

std::uint32_t DibView::Pixel(int x, int y) const
{
    const std::uint8_t* in = dib_.data() + rowsAt_ + stride_ * (bottomUp_ ? height_ - 1 - y : y);
    if (bits_ == 24) return Bgr(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    // Two 4-bit pixels share a byte, the left one in the high half: x = 3 is the low half of
    // in[1].
    const unsigned index = bits_ == 8 ? in[x] : (x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F);
    // A palette index past the palette reads as black rather than past the data.
    return index < colours_ ? ReadU32(dib_, paletteAt_ + index * 4) & 0x00FFFFFF : 0;
}

Surface DecodeDib(std::span<const std::uint8_t> dib)
{
    const DibView view(dib);
    Surface picture(view.Width(), view.Height());
    for (int y = 0; y < view.Height(); ++y) {
        std::uint32_t* out = picture.Row(y);
        for (int x = 0; x < view.Width(); ++x) out[x] = view.Pixel(x, y);
    }
    return picture;
}

std::span<const std::uint8_t> BitmapOfFile(std::span<const std::uint8_t> file)
{
    constexpr std::size_t fileHeader = 14;
    if (file.size() > fileHeader && file[0] == 'B' && file[1] == 'M') return file.subspan(fileHeader);
    return file;
}

} // namespace wipora
