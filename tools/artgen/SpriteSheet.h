// The crawling cycle as the saver stores it: the cells of the saver's sheet
// layout (saver/Sheet.h), as a colour sheet and a sheet of how much desktop
// shows through. The rag and hands cover the layout's rag strip in every frame.
#pragma once

#include <cairo.h>

#include "CrawlPose.h"
#include "Image.h"

namespace artgen {

struct SpriteSheet {
    RgbImage colour;
    RgbImage alpha;
};

SpriteSheet DrawSpriteSheet();

// One cell: the figure with its shadow and floor reflection, in cell
// coordinates of the current user space (the preview draws it scaled).
void DrawCell(cairo_t* cr, const CrawlPose& pose);

} // namespace artgen
