// Pictures too small for vector drawing, written out pixel by pixel: one
// string per row, one character per pixel, a legend turning characters into
// palette indices.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "Image.h"

namespace artgen {

// The sixteen colours every display can show; index 10 is the bright green
// the glyphs treat as see-through.
Palette16 StandardPalette();
constexpr std::uint8_t kStdBlack = 0;
constexpr std::uint8_t kStdGreen = 10;
constexpr std::uint8_t kStdWhite = 15;

using Legend = std::initializer_list<std::pair<char, std::uint8_t>>;

// Throws when a row has the wrong length or a character is not in the legend.
IndexedImage FromPixelMap(const std::vector<std::string_view>& rows, Legend legend, const Palette16& palette);

} // namespace artgen
