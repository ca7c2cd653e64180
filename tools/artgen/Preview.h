// The title picture for the host's small preview window: the wiper at work
// on a half-wiped screen, under its name.
#pragma once

#include "Font.h"
#include "Image.h"

namespace artgen {

constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

RgbImage DrawPreview(const FontFile& font);

} // namespace artgen
