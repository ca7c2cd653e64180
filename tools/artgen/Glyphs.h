// The option dialog's four 16 x 16 route and speed glyphs, black and white
// on the green that the dialog keys out.
#pragma once

#include <array>

#include "Image.h"

namespace artgen {

// Standard route, random route, slow, fast.
std::array<IndexedImage, 4> DrawGlyphs();

} // namespace artgen
