#include "pixels/BlockCopies.h"

#include <cstring>

namespace wipora {

void CopyRect(ConstSurfaceView from, const Rect& source, SurfaceView into, int x, int y)
{
    // Clip the source to its surface, then the same rectangle, moved, to the destination.
    const Rect readable = Intersection(source, from.Bounds());
    const int dx = x - source.x, dy = y - source.y;
    const Rect written = Intersection({readable.x + dx, readable.y + dy, readable.w, readable.h}, into.Bounds());
    for (int row = written.y; row < written.y + written.h; ++row)
        std::memcpy(into.At(written.x, row), from.At(written.x - dx, row - dy),
                    static_cast<std::size_t>(written.w) * sizeof(std::uint32_t));
}

} // namespace wipora
