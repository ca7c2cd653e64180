// A font loaded straight from its file, so text does not depend on the
// machine's font configuration, hinting or antialiasing preferences.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

class FontFile {
public:
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Selects the font at this size, unhinted, with greyscale antialiasing.
    void Use(cairo_t* cr, double size) const;

private:
    cairo_font_face_t* face_;
};

} // namespace artgen
