#pragma once
// A picture shown smaller, as a miniature of itself: each pixel of the small picture the average
// of the block of the large one it stands for, so that fine detail blends rather than flickers,
// and any part of the miniature made alone, so that a change is shrunk only where it lies.
#include "pixels/Surface.h"

namespace wipora {

// Where a picture of pictureWidth × pictureHeight lies when shown as large as fits in an area of
// areaWidth × areaHeight with its proportions kept, centred; never larger than the picture.
Rect FittedInto(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The part `part` (in the miniature's coordinates, within 0, 0, width, height) of the picture shrunk
// to width × height, no larger than the picture. Along each axis the miniature's pixel i stands
// for the picture's pixels from i · old / new up to (i + 1) · old / new, and takes their
// average, rounded to the nearest; all four bytes of a pixel alike.
Surface ShrunkPart(const Surface& picture, int width, int height, const Rect& part);

// The rectangle of the miniature that shows the picture's rectangle `changed`: every pixel of
// the miniature whose block meets it.
Rect ShrunkRect(const Rect& changed, int pictureWidth, int pictureHeight, int width, int height);

} // namespace wipora
