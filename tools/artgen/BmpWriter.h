// Uncompressed Windows bitmaps: file header, 40-byte info header, bottom-up
// rows padded to four bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// 24-bit, no palette.
Bytes EncodeBmp24(const RgbImage& image);
// 4-bit with its 16-entry palette.
Bytes EncodeBmp4(const IndexedImage& image);

// The bare 4-bit pixel rows, bottom-up and padded, as both a bitmap file and
// an icon entry store them.
Bytes PackRows4(const IndexedImage& image);
// A BITMAPINFOHEADER; an icon entry declares twice the height for its mask.
void AppendInfoHeader(Bytes& out, int width, int declaredHeight, int bitCount, std::uint32_t imageSize, std::uint32_t coloursUsed);
void AppendPalette(Bytes& out, const Palette16& palette);

void AppendU16(Bytes& out, std::uint16_t v);
void AppendU32(Bytes& out, std::uint32_t v);

void WriteFile(const std::string& path, const Bytes& bytes);

} // namespace artgen
