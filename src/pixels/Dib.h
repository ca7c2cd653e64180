#pragma once
// Pictures are carried as device-independent bitmaps: a 40-byte information header, then a
// palette for 4-bit pictures, then the rows (bottom up unless the height is negative, each
// padded to 4 bytes). This is a bitmap resource's layout, and a .bmp file's after its 14-byte
// file header.
#include "pixels/Surface.h"

#include <cstdint>
#include <span>

namespace wipora {

// An uncompressed 4-, 8- or 24-bit bitmap's pixels, read where the bytes lie: a picture read
// once (the character's sheets) needs no decoded copy. Raises Exception for anything else or
// for data too short for what its header claims.
class DibView {
public:
    explicit DibView(std::span<const std::uint8_t> dib);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel at (x, y), which lies inside the picture, as a Bgr colour.
    std::uint32_t Pixel(int x, int y) const;

private:
    std::span<const std::uint8_t> dib_;
    int width_ = 0, height_ = 0, bits_ = 0;
    bool bottomUp_ = true;
    std::uint32_t colours_ = 0;
    std::size_t paletteAt_ = 0, rowsAt_ = 0, stride_ = 0;
};

// The bitmap decoded into a surface of its own. Raises as DibView does.
Surface DecodeDib(std::span<const std::uint8_t> dib);

// The bitmap in a .bmp file's bytes: what follows its 14-byte file header ("BM"...); bytes that
// are no such file are taken to be a bitmap already.
std::span<const std::uint8_t> BitmapOfFile(std::span<const std::uint8_t> file);

} // namespace wipora
