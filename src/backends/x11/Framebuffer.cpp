// Presenting on X11:
// - the part of a surface that an area shows, converted row by row into the window's pixel
//   layout (PixelFormat) in a small staging image, put with XShmPutImage where the server can
//   attach our memory (MIT-SHM), else with XPutImage; larger parts go in tiles
// - the rest of the area filled in the button face
// - a shared staging image is written again only once the server is past its last put
// Missing: visuals other than TrueColor (the framebuffer refuses them).
#include "backends/x11/Framebuffer.h"

#include "backends/x11/ErrorTrap.h"
#include "framework/Exceptions.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace wipora::x11 {
namespace {

// What shows where the image does not cover an area.
constexpr std::uint32_t ButtonFace = Bgr(212, 208, 200);
// One tile holds a tick's changed rectangle whole; a full repaint takes a few dozen.
constexpr int TileWidth = 1024;
constexpr int TileHeight = 256;

void* const NoMemory = reinterpret_cast<void*>(-1);

} // namespace

Framebuffer::SharedSegment::SharedSegment(Display* display, std::size_t bytes) : display_(display)
{
    info_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (info_.shmid < 0) return;
    void* memory = shmat(info_.shmid, nullptr, 0);
    // Marked for removal at once: the segment goes when both sides have let go, even if we
    // are killed.
    shmctl(info_.shmid, IPC_RMID, nullptr);
    if (memory == NoMemory) return;
    info_.shmaddr = static_cast<char*>(memory);
    info_.readOnly = False;
    // A server on another machine, or one that may not reach our memory, refuses here.
    ErrorTrap trap(display_);
    attached_ = XShmAttach(display_, &info_) && !trap.Caught();
}

Framebuffer::SharedSegment::~SharedSegment()
{
    if (attached_) {
        XShmDetach(display_, &info_);
        XSync(display_, False);
    }
    if (info_.shmaddr) shmdt(info_.shmaddr);
}

Framebuffer::Framebuffer(Connection& connection, ::Window window, const XWindowAttributes& attributes)
    : display_(connection.Get()),
      window_(window),
      format_(connection.FormatOf(attributes.visual, attributes.depth)),
      gc_(XCreateGC(display_, window, 0, nullptr), GcFree{display_})
{
    if (connection.HasShm()) CreateShmImage(attributes.visual, attributes.depth);
    if (!staging_) CreatePlainImage(attributes.visual, attributes.depth);
}

void Framebuffer::CreateShmImage(Visual* visual, int depth)
{
    XShmSegmentInfo layout{};
    std::unique_ptr<XImage, ImageFree> image(
        XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &layout, TileWidth, TileHeight));
    if (!image) return;
    auto segment = std::make_unique<SharedSegment>(display_, static_cast<std::size_t>(image->bytes_per_line) * TileHeight);
    if (!segment->Attached()) return;
    image->data = segment->Info().shmaddr;
    image->obdata = reinterpret_cast<char*>(&segment->Info());
    segment_ = std::move(segment);
    staging_ = std::move(image);
}

void Framebuffer::CreatePlainImage(Visual* visual, int depth)
{
    staging_.reset(XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr, TileWidth, TileHeight, 32, 0));
    if (!staging_) throw Exception("画像を作成できません (cannot create an X image)");
    plainMemory_.resize(static_cast<std::size_t>(staging_->bytes_per_line) * TileHeight);
    staging_->data = plainMemory_.data();
}

void Framebuffer::WaitForServer()
{
    if (segment_ && LastKnownRequestProcessed(display_) < lastPutRequest_) XSync(display_, False);
}

void Framebuffer::Put(const Surface& image, const Rect& from, int x, int y)
{
    for (int top = 0; top < from.h; top += TileHeight) {
        for (int left = 0; left < from.w; left += TileWidth) {
            const int w = std::min(TileWidth, from.w - left), h = std::min(TileHeight, from.h - top);
            WaitForServer();
            auto* rows = reinterpret_cast<std::uint8_t*>(staging_->data);
            for (int row = 0; row < h; ++row)
                format_.EncodeRow(image.Row(from.y + top + row) + from.x + left, w,
                                  rows + static_cast<std::size_t>(row) * staging_->bytes_per_line);
            const auto width = static_cast<unsigned>(w), height = static_cast<unsigned>(h);
            if (segment_) {
                lastPutRequest_ = NextRequest(display_);
                XShmPutImage(display_, window_, gc_.get(), staging_.get(), 0, 0, x + left, y + top, width, height, True);
            } else {
                XPutImage(display_, window_, gc_.get(), staging_.get(), 0, 0, x + left, y + top, width, height);
            }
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
