#pragma once
// Drawing a window's area from a surface in plain memory, straight into the window's drawing
// context: a surface's rows are a 32-bit top-down DIB's, so nothing is converted or staged.
#include "platform/SaverWindowBase.h"

#include <windows.h>

namespace wipora::win32 {

// Draws the parts of an area: the shown part from the image, the rest in the button face.
void Draw(HDC dc, const Surface* image, const PaintParts& parts);

} // namespace wipora::win32
