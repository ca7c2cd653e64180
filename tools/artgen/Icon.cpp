/*
 * Draws the program icon from two character maps, one for each size. A shared legend turns the
 * letters into palette indices, and the palette takes its face colours from the same ink constants
 * as the figure. Picture pairs each indexed image with a mask made from the same map, ready for
 * the icon writer.
 */
#include "Icon.h"

#include "Ink.h"
#include "PixelArt.h"

namespace artgen {
namespace {

// Expects channels in 0..1. Adding a half rounds to nearest, so a byte that Hex divided by 255
// comes back as itself, where plain truncation could lose one.
Rgb ToRgb(Colour c)
{
    const auto channel = [](double v) { return static_cast<std::uint8_t>(v * 255 + 0.5); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// The figure's own colours, so the icon matches the saver.
Palette16 FacePalette()
{
    // Only slots 1 to 8 are replaced. Slot 0 keeps its standard colour because the '.' pixels use
    // it, and the numbers here must agree with kLegend.
    Palette16 p = StandardPalette();
    p[1] = ToRgb(ink::kOutline);
    p[2] = ToRgb(ink::kSkin.base);
    p[3] = ToRgb(ink::kSkin.shade);
    p[4] = ToRgb(ink::kKerchief.base);
    p[5] = ToRgb(ink::kKerchief.shade);
    p[6] = ToRgb(ink::kWhite);
    p[7] = ToRgb(ink::kHair.base);
    p[8] = ToRgb(ink::kBlush);
    return p;
}

// '.' shows the desktop; the rest are the face's colours.
constexpr Legend kLegend{{'.', 0}, {'K', 1}, {'E', 1}, {'S', 2}, {'s', 3}, {'R', 4}, {'r', 5}, {'W', 6}, {'H', 7}, {'P', 8}};

// W serves both for the kerchief's dots and for the glint in the eyes. K and E share one colour,
// so E only marks the eyes for whoever edits the map.
const std::vector<std::string_view> kFace32{
    "................................", "............................KKK.", "............................KRK.",
    "...........................KWRRK", "...........................KRRRK", "...........................KRRRK",
    ".............KKKKK.......KKRRRK.", "..........KKKRRRRRKKK...KRRRRRK.", "........KKRRWRRRRRRRRKKKRRRRRRK.",
    ".......KRRRRRRRRRRWRRRRRRWRRRRK.", "......KRRRRRRRRRRRRRRRRRRRRRRRK.", ".....KRRRWRRRRRWRRRRRRWRRRKKRRRK",
    ".....KrrrrrrrrrrrrrrrrrrrK..KRRK", "....KHHSSSSSSSSSSSSSSSSSHHK.KRRK", "....KHHSSSSSSSSSSSSSSSSSHHK.KRRK",
    "...KSSSSSSSSSSSSSSSSSSSSSSSKKRRK", "...KSSSSSSSSSSSSSSSSSSSSSSSK.KK.", "...KSSSSSSEWSSSSSSSEWSSSSSSK....",
    "...KSSSSSSEESSSSSSSEESSSSSSK....", "...KSSSSSSEESSSSSSSEESSSSSSK....", "...KSSSSSSSSSSSSSSSSSSSSSSSK....",
    "...KSSSPPPSSSSSSSSSSSSPPPSSK....", "....KSSSSSSSSSSSSSSSSSSSSSK.....", "....KSSSSSSSSKSSSSKSSSSSSSK.....",
    ".....KSSSSSSSSKKKKSSSSSSSK......", ".....KSSSSSSSSSSSSSSSSSSSK......", "......KSSSSSSSSSSSSSSSSSK.......",
    ".......KSSSSSSSSSSSSSSSK........", "........KKSSSSSSSSSSSKK.........", "..........KKKSSSSSKKK...........",
    ".............KKKKK..............", "................................",
};

// Drawn separately rather than scaled down: the eyes shrink to 2 x 2 without a glint and the
// cheeks to two pixels.
const std::vector<std::string_view> kFace16{
    "................", ".....KKKKK...KK.", "...KKRRWRRKKKRRK", "..KRRRRRRRWRRRK.", ".KRWRRRRRRRRRRRK", ".KRRRRRWRRRRKKRK",
    ".KrrrrrrrrrrK.KK", "KHSSSSSSSSSSHK..", "KSSSSSSSSSSSSK..", "KSSEESSSSEESSK..", "KSSEESSSSEESSK..", "KSPPSSSSSSPPSK..",
    ".KSSSSKKSSSSK...", "..KSSSSSSSSK....", "...KKKKKKKK.....", "................",
};

IconPicture Picture(const std::vector<std::string_view>& rows)
{
    IconPicture picture{FromPixelMap(rows, kLegend, FacePalette()), {}};
    // Walks the map row by row from the top, which gives the row-major order that
    // IconPicture::clear requires, 1024 flags for the large face.
    for (std::string_view row : rows)
        for (char c : row) picture.clear.push_back(c == '.');
    return picture;
}

} // namespace

std::vector<IconPicture> DrawIcon() { return {Picture(kFace32), Picture(kFace16)}; }

} // namespace artgen
