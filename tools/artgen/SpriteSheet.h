// The crawling cycle as the saver stores it: eight 320 x 180 cells in a
// 4 x 2 grid, as a colour sheet and a sheet of how much desktop shows through.
#pragma once

#include <cairo.h>

#include "CrawlPose.h"
#include "Image.h"

namespace artgen {

constexpr int kCellWidth = 320;
constexpr int kCellHeight = 180;
constexpr int kFrameCount = 8;
constexpr int kSheetColumns = 4;

// The strip of each cell the saver wipes clean under the rag; the rag and
// hands cover it in every frame.
constexpr int kRagStripLeft = 50;
constexpr int kRagStripTop = 58;
constexpr int kRagStripWidth = 24;
constexpr int kRagStripHeight = 63;

struct SpriteSheet {
    RgbImage colour;
    RgbImage alpha;
};

SpriteSheet DrawSpriteSheet();

// One cell: the figure with its shadow and floor reflection, in cell
// coordinates of the current user space (the preview draws it scaled).
void DrawCell(cairo_t* cr, const CrawlPose& pose);

}  // namespace artgen
