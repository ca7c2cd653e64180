#pragma once
// An image whose memory the X server reads straight from (MIT-SHM): a segment attached on both
// sides, detached again when the image goes. As a surface's memory it is the surface itself on
// the screen's side, so presenting needs no copy.
#include "pixels/Surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>

namespace wipora::x11 {

// Frees an image whose memory is not Xlib's (a shared segment, a buffer of ours), which stays.
struct ImageShellFree {
    void operator()(XImage* image) const
    {
        image->data = nullptr;
        XDestroyImage(image);
    }
};

class SharedImage final : public PixelMemory {
public:
    // A ZPixmap image of this visual and depth; nullptr when the segment cannot be made or the
    // server cannot attach it (a server on another machine, or one that may not reach our memory).
    static std::unique_ptr<SharedImage> Create(Display* display, Visual* visual, int depth, int width, int height);
    // The surface's memory when it is a shared image of this server at this depth; else nullptr.
    static const SharedImage* Of(const Surface& surface, Display* display, int depth);
    ~SharedImage() override;
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    std::uint32_t* Pixels() override { return reinterpret_cast<std::uint32_t*>(image_->data); }
    XImage* Image() const { return image_.get(); }
    // The connection whose server has the segment attached.
    Display* Server() const { return display_; }

private:
    SharedImage(Display* display, XImage* image) : display_(display), image_(image) {}
    bool Attach(std::size_t bytes);

    Display* display_;
    std::unique_ptr<XImage, ImageShellFree> image_;
    XShmSegmentInfo info_{};
    bool attached_ = false;
};

} // namespace wipora::x11
