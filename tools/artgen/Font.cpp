/*
 * Loads a font file through FreeType and wraps it in a cairo font face that text drawing can
 * select. The constructor builds the FreeType objects, then hands them to cairo, whose callback
 * frees them when the font face itself goes. Use then sets that face, a size and fixed rendering
 * options on a context.
 */
#include "Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace artgen {
namespace {

// FreeType's library and face live as long as cairo holds the font face,
// which can outlast our FontFile in cairo's caches.
struct FreeTypeFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFont()
    {
        // The face goes first: closing the library also frees its faces, so the reverse order
        // would free it twice.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Only the address of this key matters to cairo, not its contents.
const cairo_user_data_key_t kOwnerKey{};

void ReleaseOwner(void* owner) { delete static_cast<FreeTypeFont*>(owner); }

} // namespace

FontFile::FontFile(const std::string& path)
{
    auto owner = std::make_unique<FreeTypeFont>();
    if (FT_Init_FreeType(&owner->library) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(owner->library, path.c_str(), 0, &owner->face) != 0) throw std::runtime_error("cannot load font " + path);
    face_ = cairo_ft_font_face_create_for_ft_face(owner->face, FT_LOAD_NO_HINTING);
    if (cairo_font_face_set_user_data(face_, &kOwnerKey, owner.get(), ReleaseOwner) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when the constructor throws, so the reference is dropped
        // here, while owner still keeps the FreeType face alive.
        cairo_font_face_destroy(face_);
        throw std::runtime_error("cairo font face failed");
    }
    // From here ReleaseOwner does the deleting.
    owner.release();
}

FontFile::~FontFile() { cairo_font_face_destroy(face_); }

void FontFile::Use(cairo_t* cr, double size) const
{
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size);
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(cairo_font_options_create(),
                                                                                         cairo_font_options_destroy);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_set_font_options(cr, options.get());
}

} // namespace artgen
