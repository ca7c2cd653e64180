// The option dialog's little animation: two gloved hands wringing the rag
// out over a bucket, water dripping. Sixteen 89 x 153 frames side by side.
#pragma once

#include "Image.h"

namespace artgen {

constexpr int kWringFrameWidth = 89;
constexpr int kWringFrameHeight = 153;
constexpr int kWringFrameCount = 16;

RgbImage DrawWringStrip();

} // namespace artgen
