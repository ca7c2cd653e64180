// The wiping figure: a person on hands and knees pushing a floor rag, drawn
// from a pose in a cell of the sprite sheet.
#pragma once

#include <cairo.h>

#include "CrawlPose.h"

namespace artgen {

void DrawRag(cairo_t* cr, const CrawlPose& pose);
// Everything but the rag, back to front.
void DrawCrawler(cairo_t* cr, const CrawlPose& pose);

} // namespace artgen
