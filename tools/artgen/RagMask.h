// The rag's wiping mask: how much of the old screen each row of the rag
// leaves behind (0 wipes clean, 255 leaves it). Soft at the rag's two ends.
#pragma once

#include "Image.h"

namespace artgen {

constexpr int kRagMaskWidth = 25;
constexpr int kRagMaskHeight = 63;

RgbImage DrawRagMask();

}  // namespace artgen
