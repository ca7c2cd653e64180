// Presenting on X11:
// - a surface in a shared image of the window's depth and of the surface's own layout (32-bit
//   BGRX): the rectangle put straight from it with XShmPutImage, no copy on our side
// - any other surface: the part an area shows, converted row by row into the window's pixel
//   layout (PixelFormat) in a small staging image, put with XShmPutImage where the server can
//   attach our memory (MIT-SHM), else with XPutImage; larger parts go in tiles
// - the rest of the area filled in the button face
// - shared memory is written again only once the server is past its last put: the staging
//   image before each tile, the shown surface before each tick (WaitForServer); the wait reads
//   the connection every time it looks, so events queued meanwhile never make it spin, and
//   takes the puts' completion events off the queue
// Missing: visuals other than TrueColor (the framebuffer refuses them).
#include "backends/x11/Framebuffer.h"

#include "framework/Exceptions.h"

#include <poll.h>

#include <algorithm>

namespace wipora::x11 {
namespace {

// What shows where the image does not cover an area.
constexpr std::uint32_t ButtonFace = Bgr(212, 208, 200);
// One tile holds a tick's changed rectangle whole; a full repaint takes a few dozen.
constexpr int TileWidth = 1024;
constexpr int TileHeight = 256;

} // namespace

Framebuffer::Framebuffer(Connection& connection, ::Window window, const XWindowAttributes& attributes)
    : connection_(connection),
      display_(connection.Get()),
      window_(window),
      visual_(attributes.visual),
      depth_(attributes.depth),
      format_(connection.FormatOf(attributes.visual, attributes.depth)),
      gc_(XCreateGC(display_, window, 0, nullptr), GcFree{display_}),
      completionType_(connection.HasShm() ? XShmGetEventBase(display_) + ShmCompletion : -1)
{
}

XImage* Framebuffer::Staging()
{
    if (sharedStaging_) return sharedStaging_->Image();
    if (plainStaging_) return plainStaging_.get();
    if (connection_.HasShm()) sharedStaging_ = SharedImage::Create(display_, visual_, depth_, TileWidth, TileHeight);
    if (sharedStaging_) return sharedStaging_->Image();
    plainStaging_.reset(XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr, TileWidth, TileHeight, 32, 0));
    if (!plainStaging_) throw Exception("画像を作成できません (cannot create an X image)");
    plainMemory_.resize(static_cast<std::size_t>(plainStaging_->bytes_per_line) * TileHeight);
    plainStaging_->data = plainMemory_.data();
    return plainStaging_.get();
}

void Framebuffer::WaitForServer()
{
    if (LastKnownRequestProcessed(display_) >= lastPutRequest_) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    XEvent completion;
    for (;;) {
        // A check that finds no completion has sent what is buffered and read what has arrived,
        // however many events wait in the queue already (a count of them would not read once
        // one waits). Reading moves the last known request on, errors included: a put to a
        // window that is gone ends the wait as its completion would. Every other event stays
        // queued for the message loop.
        while (XCheckTypedEvent(display_, completionType_, &completion)) {
        }
        if (LastKnownRequestProcessed(display_) >= lastPutRequest_) return;
        ::poll(&connection, 1, -1);
    }
}

const SharedImage* Framebuffer::SharedMemoryOf(const Surface& image) const
{
    return format_.SameAsSurface() ? SharedImage::Of(image, display_, depth_) : nullptr;
}

void Framebuffer::Put(const Surface& image, const Rect& from, int x, int y)
{
    if (const SharedImage* shared = SharedMemoryOf(image)) PutShared(shared->Image(), from, x, y);
    else PutStaged(image, from, x, y);
}

void Framebuffer::PutShared(XImage* image, const Rect& from, int x, int y)
{
    lastPutRequest_ = NextRequest(display_);
    XShmPutImage(display_, window_, gc_.get(), image, from.x, from.y, x, y, static_cast<unsigned>(from.w), static_cast<unsigned>(from.h),
                 True);
}

void Framebuffer::PutStaged(const Surface& image, const Rect& from, int x, int y)
{
    XImage* staging = Staging();
    for (int top = 0; top < from.h; top += TileHeight) {
        for (int left = 0; left < from.w; left += TileWidth) {
            const int w = std::min(TileWidth, from.w - left), h = std::min(TileHeight, from.h - top);
            WaitForServer();
            auto* rows = reinterpret_cast<std::uint8_t*>(staging->data);
            for (int row = 0; row < h; ++row)
                format_.EncodeRow(image.Row(from.y + top + row) + from.x + left, w,
                                  rows + static_cast<std::size_t>(row) * staging->bytes_per_line);
            if (sharedStaging_) PutShared(staging, {0, 0, w, h}, x + left, y + top);
            else
                XPutImage(display_, window_, gc_.get(), staging, 0, 0, x + left, y + top, static_cast<unsigned>(w),
                          static_cast<unsigned>(h));
        }
    }
}

void Framebuffer::Draw(const Surface* image, const PaintParts& parts)
{
    if (!parts.shown.Empty()) Put(*image, parts.from, parts.shown.x, parts.shown.y);
    for (const Rect& band : parts.rest)
        if (!band.Empty()) Fill(band, ButtonFace);
}

void Framebuffer::Fill(const Rect& area, std::uint32_t bgr)
{
    XSetForeground(display_, gc_.get(), format_.Encode(bgr));
    XFillRectangle(display_, window_, gc_.get(), area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
}

} // namespace wipora::x11
