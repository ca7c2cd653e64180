#pragma once
// Rectangles as the test framework prints them in a failure: corner and size.
#include "pixels/Surface.h"

#include <ostream>

namespace wipora {

inline void PrintTo(const Rect& r, std::ostream* out) { *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }

} // namespace wipora
