#pragma once
// Presenting one output's part of imgMain: two wl_shm buffers of the output's pixel size. Each
// commit fills the buffer the compositor does not hold with the rectangles it lacks (what changed
// since it was last shown), attaches it and damages only what changed since the last commit.
#include "backends/wayland/SharedImage.h"
#include "pixels/Surface.h"

#include <array>
#include <memory>
#include <vector>

struct wl_shm;
struct wl_surface;

namespace wipora::wayland {

class Framebuffer {
public:
    // For a surface of width × height buffer pixels showing the rectangle of the image that
    // starts at `origin`. Raises Exception when the system gives no shared memory.
    Framebuffer(wl_shm* shm, wl_surface* surface, int width, int height, int originX, int originY);

    // A rectangle of the image that changed; the next commit shows it.
    void Changed(const Rect& inImage);
    // Whether a commit has something to show.
    bool Pending() const { return !damage_.empty(); }
    // Attaches and commits the changes, into a buffer the compositor does not hold; with both
    // held, nothing is written and the changes wait for the next commit.
    void Commit(const Surface& image);

private:
    struct Slot {
        std::unique_ptr<SharedImage> buffer;
        // What the buffer lacks of the image, in the buffer's coordinates.
        std::vector<Rect> stale;
    };

    void Add(std::vector<Rect>& rects, const Rect& rect);
    void Fill(Slot& slot, const Surface& image);

    wl_surface* surface_;
    Rect bounds_;
    int originX_;
    int originY_;
    std::array<Slot, 2> slots_;
    // What changed since the last commit, in the buffer's coordinates.
    std::vector<Rect> damage_;
};

} // namespace wipora::wayland
