#pragma once
// Pictures are carried as device-independent bitmaps: a 40-byte information header, then a
// palette for 4-bit pictures, then the rows (bottom up unless the height is negative, each
// padded to 4 bytes). This is a bitmap resource's layout, and a .bmp file's after its 14-byte
// file header.
#include "pixels/Surface.h"

#include <cstdint>
#include <span>

namespace wipora {

// Decodes an uncompressed 4-, 8- or 24-bit bitmap. Raises Exception for anything else or for
// data too short for what its header claims.
Surface DecodeDib(std::span<const std::uint8_t> dib);

// The bitmap in a .bmp file's bytes: what follows its 14-byte file header ("BM"...); bytes that
// are no such file are taken to be a bitmap already.
std::span<const std::uint8_t> BitmapOfFile(std::span<const std::uint8_t> file);

} // namespace wipora
