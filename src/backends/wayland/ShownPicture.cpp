// The two pictures of imgMain (ShownPicture.h):
// - each a memfd of its own, rows of the picture's width with no bytes between them, and one
//   row more, never written: the compositor counts a buffer's last row at its whole stride
// - the changes listed with overlapping ones merged where their bounding box is no larger than
//   both; a list grown past a few rectangles becomes their bounding box
// - a turn copies the changes row by row and moves the surface to the other picture
#include "backends/wayland/ShownPicture.h"

#include "backends/wayland/SharedMemory.h"

#include <cstring>

namespace wipora::wayland {
namespace {

constexpr std::size_t MostRectangles = 8;

} // namespace

std::unique_ptr<ShownPicture> ShownPicture::Create(wl_shm* shm, int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<ShownPicture> picture(new ShownPicture);
    picture->width_ = width;
    picture->height_ = height;
    for (auto& memory : picture->pictures_) {
        memory = SharedMemory::Create(shm, static_cast<std::size_t>(picture->Stride()) * (height + 1));
        if (!memory) return nullptr;
    }
    return picture;
}

ShownPicture::~ShownPicture() = default;

std::uint32_t* ShownPicture::Pixels() { return reinterpret_cast<std::uint32_t*>(pictures_[current_]->Bytes()); }

void ShownPicture::Changed(const Rect& rect)
{
    const Rect inside = Intersection(rect, Bounds());
    if (inside.Empty()) return;
    // The character's rectangles of two ticks in a row overlap mostly: as one, their shared part
    // is copied once.
    const auto area = [](const Rect& r) { return static_cast<long long>(r.w) * r.h; };
    for (Rect& each : changes_) {
        const Rect both = BoundingBox(each, inside);
        if (!Intersection(each, inside).Empty() && area(both) <= area(each) + area(inside)) {
            each = both;
            return;
        }
    }
    changes_.push_back(inside);
    if (changes_.size() <= MostRectangles) return;
    Rect all = changes_.front();
    for (const Rect& each : changes_) all = BoundingBox(all, each);
    changes_.assign(1, all);
}

void ShownPicture::Turn()
{
    const std::uint8_t* from = pictures_[current_]->Bytes();
    std::uint8_t* into = pictures_[1 - current_]->Bytes();
    for (const Rect& change : changes_)
        for (int y = change.y; y < change.y + change.h; ++y)
            std::memcpy(into + Offset(change.x, y), from + Offset(change.x, y), static_cast<std::size_t>(change.w) * 4);
    changes_.clear();
    current_ = 1 - current_;
    Moved();
}

} // namespace wipora::wayland
