/*
 * Builds uncompressed bitmaps in memory as byte vectors and writes such a vector to disk. Both
 * encoders append in file order: file header, info header, the palette if there is one, then the
 * pixel rows. Sizes and offsets therefore have to be worked out before the first byte goes out.
 * Multi-byte fields pass through the two integer helpers, which put the low byte first whatever
 * the host's byte order.
 */
#include "BmpWriter.h"

#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Bytes per row, rounded up to whole 32-bit words. Five pixels at 24 bits are 120 bits: (120 + 31)
// / 32 gives 4 words, so 16 bytes.
std::size_t PaddedStride(int width, int bitCount) { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }

void AppendFileHeader(Bytes& out, std::uint32_t fileSize, std::uint32_t pixelOffset)
{
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, fileSize);
    AppendU32(out, 0); // reserved
    AppendU32(out, pixelOffset);
}

} // namespace

void AppendU16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AppendU32(Bytes& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

void AppendInfoHeader(Bytes& out, int width, int declaredHeight, int bitCount, std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    AppendU32(out, kInfoHeaderSize);
    AppendU32(out, static_cast<std::uint32_t>(width));
    AppendU32(out, static_cast<std::uint32_t>(declaredHeight)); // positive: bottom-up
    AppendU16(out, 1);                                          // planes
    AppendU16(out, static_cast<std::uint16_t>(bitCount));
    AppendU32(out, 0); // BI_RGB
    AppendU32(out, imageSize);
    AppendU32(out, 0); // pixels per metre, x and y: not meaningful for screen art
    AppendU32(out, 0);
    AppendU32(out, coloursUsed);
    AppendU32(out, 0); // all colours important
}

// Entries go out blue first with a zero fourth byte, so the 16 colours take 64 bytes, the amount
// EncodeBmp4 counts into its pixel offset.
void AppendPalette(Bytes& out, const Palette16& palette)
{
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
}

Bytes PackRows4(const IndexedImage& image)
{
    const std::size_t stride = PaddedStride(image.width, 4);
    Bytes rows(stride * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = rows.data() + stride * (image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index = image.At(x, y) & 0x0f;
            // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both land in
            // byte 2. The OR relies on the buffer starting as zeros, which also leaves the padding
            // zero.
            row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
        }
    }
    return rows;
}

Bytes EncodeBmp24(const RgbImage& image)
{
    const std::size_t stride = PaddedStride(image.width, 24);
    const auto imageSize = static_cast<std::uint32_t>(stride * image.height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    Bytes out;
    out.reserve(offset + imageSize);
    AppendFileHeader(out, offset + imageSize, offset);
    AppendInfoHeader(out, image.width, image.height, 24, imageSize, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        // Zeros fill the row up to the stride that imageSize was computed from: at a width of 5,
        // one byte follows the 15 of colour.
        for (std::size_t pad = static_cast<std::size_t>(image.width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

Bytes EncodeBmp4(const IndexedImage& image)
{
    const Bytes rows = PackRows4(image);
    // The pixels start after both headers and the palette: 14 + 40 + 64 = 118.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 16 * 4;
    Bytes out;
    out.reserve(offset + rows.size());
    AppendFileHeader(out, offset + static_cast<std::uint32_t>(rows.size()), offset);
    AppendInfoHeader(out, image.width, image.height, 4, static_cast<std::uint32_t>(rows.size()), 16);
    AppendPalette(out, image.palette);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot open " + path + " for writing");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

} // namespace artgen
