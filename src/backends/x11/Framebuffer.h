#pragma once
// Drawing into one window: rectangles of a surface, and plain fills. A surface whose memory is a
// shared image of the window's layout is put straight from that memory; any other goes through
// a small staging image (MIT-SHM where the server can reach our memory, a plain XImage
// otherwise), in tiles, so that the staging memory is the same at every screen size.
#include "backends/x11/Connection.h"
#include "backends/x11/PixelFormat.h"
#include "backends/x11/SharedImage.h"
#include "platform/SaverWindowBase.h"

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
    // A shared-memory put is read by the server later. Returns once the server is past the last
    // put, that is once its completion event (or anything the server sent after it) has
    // arrived: the memory it was put from may be written again then. Each put asks for that
    // event, and the message loop reads it between ticks, so there is rarely anything to wait
    // for, and never a round trip.
    void WaitForServer();

private:
    struct GcFree {
        Display* display;
        void operator()(GC gc) const { XFreeGC(display, gc); }
    };

    // Puts the rectangle `from` of the image at (x, y) of the window; `from` lies within the image.
    void Put(const Surface& image, const Rect& from, int x, int y);
    void PutStaged(const Surface& image, const Rect& from, int x, int y);
    void PutShared(XImage* image, const Rect& from, int x, int y);
    // The image's memory when the server can put it to this window as it is; else nullptr.
    const SharedImage* SharedMemoryOf(const Surface& image) const;
    void Fill(const Rect& area, std::uint32_t bgr);
    // The staging image, made at its first need: a surface shown from shared memory needs none.
    XImage* Staging();

    Connection& connection_;
    Display* display_;
    ::Window window_;
    Visual* visual_;
    int depth_;
    PixelFormat format_;
    std::unique_ptr<std::remove_pointer_t<GC>, GcFree> gc_;
    std::unique_ptr<SharedImage> sharedStaging_;
    std::vector<char> plainMemory_;
    std::unique_ptr<XImage, ImageShellFree> plainStaging_;
    // The event type of a shared put's completion; -1 without MIT-SHM.
    const int completionType_;
    unsigned long lastPutRequest_ = 0;
};

} // namespace wipora::x11
