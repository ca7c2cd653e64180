#pragma once
// What a display scale must make of what the dialogs show, for both systems' tests: text whose
// ink is as large as that of the font at the scale, and pictures grown smoothly, not in blocks.
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace wipora::testing {

// The smallest rectangle holding every pixel that stands out from the background by more than
// a third of the full range in some channel: text and lines. Empty when nothing does.
Rect InkBounds(const Surface& picture, std::uint32_t background);

// The colour that most of the picture's pixels have: a control's face.
std::uint32_t MostFrequentColour(const Surface& picture);

// Whether `shown` is `picture` at shown's size: at the picture's own size pixel for pixel;
// grown, smoothly: every pixel lies within the colours of the picture's pixels around the point
// it stands for (two levels either way), and where those differ, most pixels blend them rather
// than repeat one of them, as an enlargement in blocks of whole pixels would everywhere.
::testing::AssertionResult SmoothlyScaled(const Surface& picture, const Surface& shown);

// Where in `area` a width × height part shows `picture` as SmoothlyScaled tells; nullopt where
// none does.
std::optional<Rect> FindSmoothlyScaled(const Surface& picture, int width, int height, const Surface& area);

// Whether `shown` is one of the strip's frames (laid side by side, each `frameWidth` wide) as
// SmoothlyScaled tells.
bool ShowsAFrameScaled(const Surface& strip, int frameWidth, const Surface& shown);

// A glyph as a button shows it: its face where the glyph has its bottom-left, transparent, colour.
Surface OverFace(const Surface& glyph, std::uint32_t face);

} // namespace wipora::testing
