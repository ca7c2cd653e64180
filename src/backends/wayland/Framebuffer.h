#pragma once
// Presenting one output's part of imgMain: a wl_buffer over that part of each of its two
// pictures (ShownPicture.h). A commit attaches the current picture's and damages only what
// changed since the last turn; the compositor then lets go of the other.
#include "backends/wayland/SharedImage.h"
#include "pixels/Surface.h"

#include <array>
#include <memory>

struct wl_surface;

namespace wipora::wayland {

class ShownPicture;

class Framebuffer {
public:
    // For a surface of width × height buffer pixels showing the output's place in the picture;
    // a surface larger than the place shows the place alone.
    Framebuffer(const ShownPicture& picture, wl_surface* surface, const Rect& place, int width, int height);

    // Whether the compositor holds the buffer over picture 0 or 1.
    bool Holds(int which) const;
    // Attaches the current picture's buffer and commits, the whole buffer damaged the first time.
    void Commit();

private:
    const ShownPicture& picture_;
    wl_surface* surface_;
    // The part of the picture the buffers show.
    Rect shown_;
    std::array<std::unique_ptr<SharedImage>, 2> buffers_;
    bool committed_ = false;
};

} // namespace wipora::wayland
