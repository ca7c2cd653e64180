#pragma once
// Drawing into one window: rectangles of a surface through a small staging image (MIT-SHM
// where the server can reach our memory, a plain XImage otherwise), and plain fills. Large
// rectangles go in tiles, so the staging memory is the same at every screen size.
#include "backends/x11/Connection.h"
#include "backends/x11/PixelFormat.h"
#include "platform/SaverWindowBase.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace wipora::x11 {

class Framebuffer {
public:
    // For a window with these attributes; raises Exception for a visual whose pixels
    // PixelFormat cannot write.
    Framebuffer(Connection& connection, ::Window window, const XWindowAttributes& attributes);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Draws the parts of an area: the shown part from the image, the rest in the button face.
    void Draw(const Surface* image, const PaintParts& parts);

private:
    struct GcFree {
        Display* display;
        void operator()(GC gc) const { XFreeGC(display, gc); }
    };
    // The staging memory is ours (the segment or plainMemory_), never Xlib's to free.
    struct ImageFree {
        void operator()(XImage* image) const
        {
            image->data = nullptr;
            XDestroyImage(image);
        }
    };
    // A segment the server has attached; detached and unmapped again when it goes.
    class SharedSegment {
    public:
        SharedSegment(Display* display, std::size_t bytes);
        ~SharedSegment();
        SharedSegment(const SharedSegment&) = delete;
        SharedSegment& operator=(const SharedSegment&) = delete;
        bool Attached() const { return attached_; }
        XShmSegmentInfo& Info() { return info_; }

    private:
        Display* display_;
        XShmSegmentInfo info_{};
        bool attached_ = false;
    };

    // Puts the rectangle `from` of the image at (x, y) of the window; `from` lies within the image.
    void Put(const Surface& image, const Rect& from, int x, int y);
    void Fill(const Rect& area, std::uint32_t bgr);
    void CreateShmImage(Visual* visual, int depth);
    void CreatePlainImage(Visual* visual, int depth);
    // A shared-memory put is read by the server later: before the staging memory is written
    // again, wait until the server is known to be past it. Each put asks for a completion
    // event, which the message loop reads between ticks, so there is rarely anything to wait for.
    void WaitForServer();

    Display* display_;
    ::Window window_;
    PixelFormat format_;
    std::unique_ptr<std::remove_pointer_t<GC>, GcFree> gc_;
    std::unique_ptr<SharedSegment> segment_;
    std::vector<char> plainMemory_;
    std::unique_ptr<XImage, ImageFree> staging_;
    unsigned long lastPutRequest_ = 0;
};

} // namespace wipora::x11
