// Draws every picture the saver ships into the folder given as argument.
// Runs are byte-for-byte repeatable: no clock, no randomness, fonts loaded
// from their file with fixed rendering options.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "BmpWriter.h"
#include "Font.h"
#include "Glyphs.h"
#include "IcoWriter.h"
#include "Icon.h"
#include "Preview.h"
#include "RagMask.h"
#include "SpriteSheet.h"
#include "WringStrip.h"

namespace {

// An absolute path: the machine that draws the pictures needs the font in exactly this place. It
// must hold katakana, as the preview's title is written in them.
constexpr const char* kTitleFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: artgen OUTPUT_FOLDER\n";
        // 2 means wrong usage; 1, further down, means that drawing or writing failed.
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        // Makes missing parent folders too, and accepts a folder that already exists.
        std::filesystem::create_directories(out);
        const auto write = [&](const std::string& name, const artgen::Bytes& bytes) { artgen::WriteFile((out / name).string(), bytes); };

        // Drawn once for both files, so colour and alpha come from the same rendering and match
        // pixel for pixel.
        const artgen::SpriteSheet sheet = artgen::DrawSpriteSheet();
        write("color.bmp", artgen::EncodeBmp24(sheet.colour));
        write("alpha.bmp", artgen::EncodeBmp24(sheet.alpha));
        write("wipora.bmp", artgen::EncodeBmp24(artgen::DrawRagMask()));
        // Three files are written by now; an exception from here on leaves them in place.
        const artgen::FontFile titleFont(kTitleFont);
        write("prev.bmp", artgen::EncodeBmp24(artgen::DrawPreview(titleFont)));
        write("anim.bmp", artgen::EncodeBmp24(artgen::DrawWringStrip()));
        const auto glyphs = artgen::DrawGlyphs();
        // Numbers start at 1 and follow the order of DrawGlyphs, so reordering its result renames
        // the files.
        for (std::size_t i = 0; i < glyphs.size(); ++i) write("glyph" + std::to_string(i + 1) + ".bmp", artgen::EncodeBmp4(glyphs[i]));
        write("wipora.ico", artgen::EncodeIco(artgen::DrawIcon()));
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
