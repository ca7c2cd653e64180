#pragma once
// A picture drawn at another size, smoothly: each new pixel blends the four old pixels nearest
// to where it falls (bilinear), rather than repeating one of them in blocks; and a picture with a
// transparent colour made ready for it.
#include "pixels/Surface.h"

namespace wipora {

// The picture at width × height. The centres of the new pixels are spread evenly over the old
// picture; a centre beyond the outermost old ones takes the edge's colour. All four bytes of a
// pixel are blended alike, so a picture that carries premultiplied opacity in its fourth byte
// keeps it right. At the picture's own size every pixel stays as it is. An empty picture or
// size gives the empty picture.
Surface ScaledSmoothly(const Surface& picture, int width, int height);

// A glyph, whose bottom-left pixel's colour is transparent, with its opacity in the fourth byte
// so that it scales smoothly: clear (all four bytes 0) where it has that colour, opaque
// elsewhere. An empty picture stays empty.
Surface ClearWhereBottomLeftColour(const Surface& glyph);

} // namespace wipora
