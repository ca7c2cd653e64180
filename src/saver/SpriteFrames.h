#pragma once
// The character's frames as a tick draws them: for each direction, frame and row of a cell, the
// runs of pixels that are not clear, with their colours and alphas. A clear pixel (alpha 255)
// shows the background unchanged (c × 0 + b × 1 is b exactly), so it is left out, and most of
// a cell is. The left-facing frames are the sheets' cells, the right-facing ones the same cells
// reversed left to right. Pixels a cell has beyond a sheet's edge are solid black. Taken once;
// the sheets are not needed afterwards, so they are read where they lie (a DibView) rather
// than decoded first. The rag's mask is kept here too, as the wipe reads it.
#include "pixels/Dib.h"
#include "pixels/Surface.h"
#include "saver/Composite.h"
#include "saver/Sheet.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace wipora {

// Pixels x to x + length − 1 of a cell's row; they start at pixel `offset` of the frames' pixels.
struct SpriteRun {
    std::int16_t x;
    std::int16_t length;
    std::uint32_t offset;
};

// One frame's rows for the way it faces, found once: each row's runs without a check a row.
class FrameRows {
public:
    FrameRows(const SpriteRun* runs, const std::uint32_t* rowStarts) : runs_(runs), rowStarts_(rowStarts) {}
    // Row `row`, 0 to CellHeight − 1, its runs left to right.
    std::span<const SpriteRun> operator[](int row) const { return {runs_ + rowStarts_[row], runs_ + rowStarts_[row + 1]}; }

private:
    const SpriteRun* runs_;
    const std::uint32_t* rowStarts_;
};

class SpriteFrames {
public:
    // From the colour and alpha sheets (the alpha is a pixel's blue byte) and the rag mask,
    // whose 24 × 63 strip at (0, 0) is read, 0 where it lies beyond the mask's edge. A sheet is
    // a Surface or a DibView.
    template <class Sheet>
    SpriteFrames(const Sheet& color, const Sheet& alpha, const Surface& ragMask);

    // Row `row` (0 to CellHeight − 1) of a frame, its runs left to right, for the way it faces.
    // Raises Exception for a frame or a row out of range.
    std::span<const SpriteRun> Row(Facing direction, int frame, int row) const;
    // Every row of a frame, for the way it faces. Raises Exception for a frame out of range.
    FrameRows Rows(Facing direction, int frame) const { return {runs_.data(), rowStarts_.data() + RowIndex(direction, frame, 0)}; }
    // The smallest rectangle of the cell holding every pixel of a frame that is not clear, in
    // the cell's coordinates; empty for a frame that is clear all over. Raises as Row does.
    Rect Bounds(Facing direction, int frame) const { return bounds_[RowIndex(direction, frame, 0) / CellHeight]; }
    // Every run's colours and alphas.
    const SpritePixels& Pixels() const { return pixels_; }

    // The rag mask's values (blue bytes), RagWidth a row, RagHeight rows.
    const std::uint8_t* RagMask(int row) const { return ragMask_.data() + row * RagWidth; }

private:
    static constexpr int Directions = 2;
    // Raises Exception for a frame or row out of range.
    static std::size_t RowIndex(Facing direction, int frame, int row);
    template <class Sheet>
    void TakeRow(const Sheet& color, const Sheet& alpha, const Rect& cell, int row, bool reversed);

    // Each frame's Bounds, found from its runs.
    void FindBounds();

    std::vector<SpriteRun> runs_;
    // Where each row's runs start in runs_, and one past the last row's.
    std::vector<std::uint32_t> rowStarts_;
    SpritePixels pixels_;
    std::vector<std::uint8_t> ragMask_;
    std::array<Rect, Directions * FrameCount> bounds_{};
};

} // namespace wipora
