/*
 * Supplies the sixteen-colour palette and turns rows of text into an indexed image, checking the
 * length of each row and each character as it goes.
 */
#include "PixelArt.h"

#include <stdexcept>
#include <string>

namespace artgen {

Palette16 StandardPalette()
{
    // Order matters: kStdBlack, kStdGreen and kStdWhite stand for positions 0, 10 and 15, so
    // moving an entry recolours whatever uses them.
    return {Rgb{0, 0, 0},     Rgb{128, 0, 0},     Rgb{0, 128, 0},     Rgb{128, 128, 0},  Rgb{0, 0, 128}, Rgb{128, 0, 128},
            Rgb{0, 128, 128}, Rgb{192, 192, 192}, Rgb{128, 128, 128}, Rgb{255, 0, 0},    Rgb{0, 255, 0}, Rgb{255, 255, 0},
            Rgb{0, 0, 255},   Rgb{255, 0, 255},   Rgb{0, 255, 255},   Rgb{255, 255, 255}};
}

IndexedImage FromPixelMap(const std::vector<std::string_view>& rows, Legend legend, const Palette16& palette)
{
    IndexedImage image;
    image.height = static_cast<int>(rows.size());
    // The first row sets the width the loop holds the others to; no rows at all give a 0 x 0
    // image.
    image.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    image.palette = palette;
    image.indices.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != image.width) throw std::invalid_argument("pixel map rows differ in length");
        for (char c : row) {
            bool found = false;
            // If the legend lists a character twice, the first entry wins.
            for (const auto& [key, index] : legend) {
                if (key == c) {
                    image.indices.push_back(index);
                    found = true;
                    break;
                }
            }
            if (!found) throw std::invalid_argument(std::string("pixel map character not in legend: ") + c);
        }
    }
    return image;
}

} // namespace artgen
