// One output's presenting (Framebuffer.h):
// - two XRGB8888 buffers (the surface's 0x00RRGGBB on a little-endian machine, copied row by
//   row), the first filled whole at the first commit
// - each buffer keeps the list of rectangles it lacks, overlapping ones merged where their
//   bounding box is no larger than both; a list grown past a few rectangles is merged into
//   their bounding box, so a buffer that waited long costs one larger copy
// - damage in buffer pixels (wl_surface.damage_buffer), only the rectangles that changed
// Missing: nothing known.
#include "backends/wayland/Framebuffer.h"

#include "backends/wayland/Protocols.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace wipora::wayland {
namespace {

constexpr std::size_t MostRectangles = 8;

} // namespace

Framebuffer::Framebuffer(wl_shm* shm, wl_surface* surface, int width, int height, int originX, int originY)
    : surface_(surface),
      bounds_{0, 0, width, height},
      originX_(originX),
      originY_(originY)
{
    for (Slot& slot : slots_) {
        slot.buffer = SharedImage::Create(shm, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
        if (!slot.buffer) throw Exception("共有メモリーを確保できません (cannot make shared memory for the screen)");
        slot.stale.push_back(bounds_);
    }
    damage_.push_back(bounds_);
}

void Framebuffer::Add(std::vector<Rect>& rects, const Rect& rect)
{
    if (rect.Empty()) return;
    // The character's rectangles of two ticks in a row overlap mostly: as one, their shared part
    // is copied once.
    for (Rect& each : rects) {
        const Rect both = BoundingBox(each, rect);
        const auto area = [](const Rect& r) { return static_cast<long long>(r.w) * r.h; };
        if (!Intersection(each, rect).Empty() && area(both) <= area(each) + area(rect)) {
            each = both;
            return;
        }
    }
    rects.push_back(rect);
    if (rects.size() <= MostRectangles) return;
    Rect all = rects.front();
    for (const Rect& each : rects) all = BoundingBox(all, each);
    rects.assign(1, all);
}

void Framebuffer::Changed(const Rect& inImage)
{
    const Rect here = Intersection({inImage.x - originX_, inImage.y - originY_, inImage.w, inImage.h}, bounds_);
    Add(damage_, here);
    for (Slot& slot : slots_) Add(slot.stale, here);
}

void Framebuffer::Fill(Slot& slot, const Surface& image)
{
    // What of the buffer the image covers; the rest stays black.
    const Rect covered = Intersection(bounds_, {-originX_, -originY_, image.Width(), image.Height()});
    for (const Rect& stale : slot.stale) {
        const Rect copy = Intersection(stale, covered);
        for (int y = copy.y; y < copy.y + copy.h; ++y)
            std::memcpy(slot.buffer->Row(y) + copy.x, image.Row(y + originY_) + copy.x + originX_, static_cast<std::size_t>(copy.w) * 4);
    }
    slot.stale.clear();
}

void Framebuffer::Commit(const Surface& image)
{
    const auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.buffer->Held(); });
    if (free == slots_.end() || damage_.empty()) return;
    Fill(*free, image);
    wl_surface_attach(surface_, free->buffer->Handle(), 0, 0);
    for (const Rect& rect : damage_) wl_surface_damage_buffer(surface_, rect.x, rect.y, rect.w, rect.h);
    damage_.clear();
    wl_surface_commit(surface_);
    free->buffer->MarkHeld();
}

} // namespace wipora::wayland
