/*
 * Builds an icon file in memory from 4-bit pictures. Each picture is first encoded whole as
 * header, palette, colour rows and mask rows. The directory is written next, since its entries
 * need the finished sizes and offsets, and the encoded pictures follow it in the same order.
 */
#include "IcoWriter.h"

#include <stdexcept>

namespace artgen {
namespace {

Bytes PackMask(const IconPicture& picture)
{
    const int width = picture.image.width;
    const int height = picture.image.height;
    // Mask rows are padded to whole 32-bit words: widths 16 and 32 both take 4 bytes, width 33
    // takes 8.
    const std::size_t stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    Bytes rows(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Pictures run top-down but the file stores the bottom row first, so y = 0 lands in the
        // last row.
        std::uint8_t* row = rows.data() + stride * (height - 1 - y);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < width; ++x)
            if (picture.clear[static_cast<std::size_t>(y) * width + x]) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return rows;
}

Bytes EncodeEntryImage(const IconPicture& picture)
{
    const IndexedImage& image = picture.image;
    const Bytes colour = PackRows4(image);
    const Bytes mask = PackMask(picture);
    Bytes out;
    // The declared height counts the colour rows and the mask rows together.
    AppendInfoHeader(out, image.width, image.height * 2, 4, static_cast<std::uint32_t>(colour.size() + mask.size()), 16);
    AppendPalette(out, image.palette);
    out.insert(out.end(), colour.begin(), colour.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

} // namespace

Bytes EncodeIco(const std::vector<IconPicture>& pictures)
{
    std::vector<Bytes> images;
    for (const IconPicture& p : pictures) {
        // The directory holds each dimension in a single byte.
        if (p.image.width > 255 || p.image.height > 255) throw std::invalid_argument("icon picture too large");
        images.push_back(EncodeEntryImage(p));
    }
    Bytes out;
    AppendU16(out, 0); // reserved
    AppendU16(out, 1); // icon
    AppendU16(out, static_cast<std::uint16_t>(pictures.size()));
    // The first picture starts after the 6-byte header and one 16-byte entry per picture, so at 38
    // for two pictures.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(pictures[i].image.width));
        out.push_back(static_cast<std::uint8_t>(pictures[i].image.height));
        out.push_back(16); // colours in the palette
        out.push_back(0);
        AppendU16(out, 1); // planes
        AppendU16(out, 4); // bits per pixel
        AppendU32(out, static_cast<std::uint32_t>(images[i].size()));
        AppendU32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace artgen
