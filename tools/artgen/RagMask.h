// The rag's wiping mask: how much of the old screen each row of the rag
// leaves behind (0 wipes clean, 255 leaves it). Soft at the rag's two ends.
#pragma once

#include "Image.h"
#include "saver/Sheet.h"

namespace artgen {

// As tall as the rag strip, and one column wider: the saver reads the first
// RagWidth columns.
constexpr int kRagMaskWidth = wipora::RagWidth + 1;
constexpr int kRagMaskHeight = wipora::RagHeight;

RgbImage DrawRagMask();

} // namespace artgen
