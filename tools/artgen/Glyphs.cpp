#include "Glyphs.h"

#include "PixelArt.h"

namespace artgen {
namespace {

// '.' see-through green, '#' black ink, 'o' white.
constexpr Legend kLegend{{'.', kStdGreen}, {'#', kStdBlack}, {'o', kStdWhite}};

// A lane sweeping across and back, row under row, as the standard route
// covers the screen.
const std::vector<std::string_view> kStandardRoute{
    "................", ".#############..", ".#ooooooooooo#..", ".###########o#..", "...........#o#..", ".###########o#..",
    ".#ooooooooooo#..", ".#o###########..", ".#o#............", ".#o###########..", ".#ooooooooooo#..", ".###########o#..",
    "..........##o##.", "..........#ooo#.", "...........#o#..", "............#...",
};

// A lane that turns wherever it likes.
const std::vector<std::string_view> kRandomRoute{
    "................", "..###...........", "..#o#....####...", "..#o#...##oo##..", "..#o##..#o##o#..", "..##o####o#.#o#.",
    "...##oooo##.#o#.", "....######..#o#.", ".######....##o#.", ".#oooo######o##.", ".#o##oooooooo#..", ".#o#########o#..",
    ".#o##.....##o##.", ".##o#.....#ooo#.", "..###......#o#..", "............#...",
};

// The crawler, head first to the left, with its rag in white under its hands;
// a few short marks behind it: it takes its time.
const std::vector<std::string_view> kSlow{
    "................", "................", "................", ".##.............", "####............", "####.######.....",
    ".##########..##.", "...########.....", "...##....##.....", "...##....##..##.", "...##....##.....", ".######..######.",
    ".#oooo#.........", ".######.........", "................", "................",
};

// The crawler with long speed lines streaming behind it.
const std::vector<std::string_view> kFast{
    "................", "................", "................", ".##.............", "####............", "####.######.....",
    ".##########.####", "...########.....", "...##....##.....", "...##....##.####", "...##....##.....", ".######..######.",
    ".#oooo#.........", ".######...######", "................", "................",
};

} // namespace

std::array<IndexedImage, 4> DrawGlyphs()
{
    const Palette16 palette = StandardPalette();
    return {FromPixelMap(kStandardRoute, kLegend, palette), FromPixelMap(kRandomRoute, kLegend, palette),
            FromPixelMap(kSlow, kLegend, palette), FromPixelMap(kFast, kLegend, palette)};
}

} // namespace artgen
