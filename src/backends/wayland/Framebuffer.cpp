// One output's presenting (Framebuffer.h):
// - two XRGB8888 buffers (the surface's 0x00RRGGBB on a little-endian machine), no copy: each
//   lies over the output's place in one of the pictures, at the picture's stride
// - a commit every tick, damaged where nothing changed too (one pixel): it is what makes the
//   compositor release the other picture's buffer before the next tick draws in that picture
// - damage in buffer pixels (wl_surface.damage_buffer), only the rectangles that changed
// Missing: nothing known.
#include "backends/wayland/Framebuffer.h"

#include "backends/wayland/Protocols.h"
#include "backends/wayland/ShownPicture.h"

#include <algorithm>

namespace wipora::wayland {

Framebuffer::Framebuffer(const ShownPicture& picture, wl_surface* surface, const Rect& place, int width, int height)
    : picture_(picture),
      surface_(surface),
      shown_(Intersection({place.x, place.y, std::min(width, place.w), std::min(height, place.h)}, picture.Bounds()))
{
    for (int which = 0; which < 2; ++which)
        buffers_[which] = SharedImage::Create(picture.Memory(which), picture.Offset(shown_.x, shown_.y), shown_.w, shown_.h,
                                              picture.Stride(), WL_SHM_FORMAT_XRGB8888);
}

bool Framebuffer::Holds(int which) const { return buffers_[which] && buffers_[which]->Held(); }

void Framebuffer::Commit()
{
    SharedImage* buffer = buffers_[picture_.Current()].get();
    // An output whose place lies outside the picture has nothing to show.
    if (!buffer) return;
    wl_surface_attach(surface_, buffer->Handle(), 0, 0);
    bool damaged = false;
    const auto damage = [&](const Rect& change) {
        const Rect here = Intersection(change, shown_);
        if (here.Empty()) return;
        wl_surface_damage_buffer(surface_, here.x - shown_.x, here.y - shown_.y, here.w, here.h);
        damaged = true;
    };
    if (!committed_) damage(shown_);
    else
        for (const Rect& change : picture_.Changes()) damage(change);
    // After a commit with no damage at all sway 1.7 goes on holding the buffer it showed before,
    // the other picture's: a pixel that is the same in both makes it let go.
    if (!damaged) wl_surface_damage_buffer(surface_, 0, 0, 1, 1);
    committed_ = true;
    wl_surface_commit(surface_);
    buffer->MarkHeld();
}

} // namespace wipora::wayland
