#pragma once
// Pictures for both systems' tests, in the program's plain-memory Surface (0x00RRGGBB, rows top
// down): test pictures whose every pixel tells where it came from, what the screen must show
// after one pass of the rag, and comparisons that say where two pictures differ.
#include "Waiting.h"
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace wipora::testing {

// Each pixel from a function of its coordinates.
Surface Drawn(int width, int height, const std::function<std::uint32_t(int x, int y)>& colourAt);
Surface Filled(int width, int height, std::uint32_t colour);
// The part of the picture inside the rectangle.
Surface Crop(const Surface& picture, const Rect& area);

// Red counts x and green y within each 256-pixel block; blue's top bits number the block, so no
// two pixels of a picture up to 2048 x 2048 are alike and a shift, a mirror, a swapped channel
// or a lost row shows; its low bits draw diagonal stripes for a human eye. A seed (0 to 255)
// flips the same bits of every channel: pictures of different seeds differ in every pixel.
std::uint32_t DistinctColour(int x, int y, int seed = 0);
Surface DistinctPicture(int width, int height, int seed = 0);

// What one pass of the rag leaves of the picture's rectangle: each row y of it under the rag
// mask's row y + maskRow, each channel by the plain wipe formula at that power.
Surface WipedOnce(const Surface& picture, const Rect& area, const Surface& mask, int maskRow, int power);

bool Equal(const Surface& a, const Surface& b);
// Compares pixel for pixel; on a difference, says how many and where the first is, and saves
// both pictures in the working directory as <test>.expected.bmp and <test>.actual.bmp.
::testing::AssertionResult SamePixels(const Surface& expected, const Surface& actual);
// Reads until read() returns the expected picture or the time is up, then compares the last
// picture read as SamePixels does.
::testing::AssertionResult SamePixelsWithin(const Surface& expected, const std::function<Surface()>& read,
                                            waiting::Milliseconds timeout = waiting::PromptWait);

} // namespace wipora::testing
