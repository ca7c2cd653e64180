/*
 * Turns the sheets into runs of pixels that are not clear, packed in the order direction, frame,
 * row. The constructor walks the cells in that order, TakeRow appends each row's runs and pixels,
 * and FindBounds then derives the rectangles from the runs. RowIndex computes the same order, so
 * the loops and its formula must change together.
 */
#include "saver/SpriteFrames.h"

#include "framework/Exceptions.h"

#include <algorithm>
#include <string>

namespace wipora {
namespace {

constexpr int Clear = 255;

// A sheet's pixel, black (and so, as an alpha, solid) beyond its edge.
template <class Sheet>
std::uint32_t SheetPixel(const Sheet& sheet, int x, int y)
{
    return x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height() ? sheet.Pixel(x, y) : 0;
}

// How many pixels of the left-facing cells are not clear.
template <class Sheet>
std::size_t CoveredPixels(const Sheet& alpha)
{
    // The test for clear and the reading beyond the edge match TakeRow's, so the count equals the
    // pixels it appends for one direction; reversing a cell does not change it.
    std::size_t covered = 0;
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x; x < cell.x + cell.w; ++x) covered += (SheetPixel(alpha, x, y) & 0xFF) != Clear;
    }
    return covered;
}

} // namespace

template <class Sheet>
SpriteFrames::SpriteFrames(const Sheet& color, const Sheet& alpha, const Surface& ragMask)
{
    // Exactly what the frames hold, so that no spare capacity outlives the building.
    const std::size_t covered = Directions * CoveredPixels(alpha);
    pixels_.Reserve(covered);
    rowStarts_.reserve(static_cast<std::size_t>(Directions) * FrameCount * CellHeight + 1);
    ragMask_.reserve(RagWidth * RagHeight);
    for (const Facing direction : {Facing::Left, Facing::Right})
        for (int frame = 0; frame < FrameCount; ++frame)
            for (int row = 0; row < CellHeight; ++row) {
                // Noted before the row's runs are added, so a row without runs gets the same start
                // as the next row.
                rowStarts_.push_back(static_cast<std::uint32_t>(runs_.size()));
                TakeRow(color, alpha, CellOf(frame), row, direction == Facing::Right);
            }
    // The closing entry gives the last row its end; FindBounds reads it, so it comes first.
    rowStarts_.push_back(static_cast<std::uint32_t>(runs_.size()));
    FindBounds();
    for (int y = 0; y < RagHeight; ++y)
        for (int x = 0; x < RagWidth; ++x) ragMask_.push_back(static_cast<std::uint8_t>(SheetPixel(ragMask, x, y)));
}

template <class Sheet>
void SpriteFrames::TakeRow(const Sheet& color, const Sheet& alpha, const Rect& cell, int row, bool reversed)
{
    const int y = cell.y + row;
    bool inRun = false;
    for (int i = 0; i < CellWidth; ++i) {
        // Reversed, i = 0 reads the cell's column 319. The run's x is taken from i, so runs ascend
        // from left to right in both directions.
        const int x = cell.x + (reversed ? CellWidth - 1 - i : i);
        const int a = static_cast<int>(SheetPixel(alpha, x, y) & 0xFF);
        if (a == Clear) {
            inRun = false;
            continue;
        }
        // The offset is taken before the run's first pixel is appended. Pixels at columns 10 to 12
        // alone give one run with x 10 and length 3.
        if (!inRun) runs_.push_back({static_cast<std::int16_t>(i), 0, static_cast<std::uint32_t>(pixels_.Size())});
        inRun = true;
        ++runs_.back().length;
        pixels_.Append(SheetPixel(color, x, y), static_cast<std::uint8_t>(a));
    }
}

void SpriteFrames::FindBounds()
{
    for (std::size_t frame = 0; frame < bounds_.size(); ++frame) {
        int left = CellWidth, right = 0, top = CellHeight, bottom = 0;
        for (int row = 0; row < CellHeight; ++row) {
            const std::size_t at = frame * CellHeight + row;
            if (rowStarts_[at] == rowStarts_[at + 1]) continue;
            // Runs ascend within a row, so the first has the leftmost pixel and the last the
            // rightmost.
            const SpriteRun &first = runs_[rowStarts_[at]], &last = runs_[rowStarts_[at + 1] - 1];
            left = std::min<int>(left, first.x);
            // One past the last pixel: a run at x 10 of length 5 gives 15.
            right = std::max(right, last.x + last.length);
            top = std::min(top, row);
            bottom = row + 1;
        }
        // A frame without runs keeps left at 320 and right at 0, and so its empty rectangle.
        if (left < right) bounds_[frame] = {left, top, right - left, bottom - top};
    }
}

std::size_t SpriteFrames::RowIndex(Facing direction, int frame, int row)
{
    if (frame < 0 || frame >= FrameCount) throw Exception("コマ " + std::to_string(frame) + " の絵はありません");
    if (row < 0 || row >= CellHeight) throw Exception("コマの行 " + std::to_string(row) + " はありません");
    // Facing right, frame 2, row 5 gives (8 + 2) × 180 + 5 = 1805.
    return (static_cast<std::size_t>(direction == Facing::Left ? 0 : FrameCount) + frame) * CellHeight + row;
}

std::span<const SpriteRun> SpriteFrames::Row(Facing direction, int frame, int row) const
{
    // The row starts are already moved on to the wanted row, which is therefore row 0 here.
    return FrameRows(runs_.data(), rowStarts_.data() + RowIndex(direction, frame, row))[0];
}

// The sheets the frames are taken from: decoded ones, and bitmaps read where they lie.
template SpriteFrames::SpriteFrames(const Surface&, const Surface&, const Surface&);
// The constructor's body is visible only here, so another sheet type needs its own line or it will
// not link.
template SpriteFrames::SpriteFrames(const DibView&, const DibView&, const Surface&);

} // namespace wipora
