#include "RagMask.h"

#include <array>
#include <cstdint>

namespace artgen {
namespace {

// The fall-off at the top edge. The bottom edge mirrors it one row shorter:
// the rag's last row is the only one left fully untouched there.
constexpr std::array<std::uint8_t, 12> kTopEdge{255, 255, 253, 246, 229, 199, 156, 99, 56, 26, 9, 2};

std::uint8_t RowValue(int y)
{
    const int fromBottom = kRagMaskHeight - 1 - y;
    if (y < static_cast<int>(kTopEdge.size())) return kTopEdge[y];
    if (fromBottom < static_cast<int>(kTopEdge.size()) - 1) return kTopEdge[fromBottom + 1];
    return 0;
}

} // namespace

RgbImage DrawRagMask()
{
    RgbImage mask(kRagMaskWidth, kRagMaskHeight);
    for (int y = 0; y < kRagMaskHeight; ++y) {
        const std::uint8_t v = RowValue(y);
        for (int x = 0; x < kRagMaskWidth; ++x) mask.At(x, y) = {v, v, v};
    }
    return mask;
}

} // namespace artgen
