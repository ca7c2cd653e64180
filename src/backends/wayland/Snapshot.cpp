// The snapshot by zwlr_screencopy_manager_v1:
// - one capture of each output, without the cursor, into a wl_shm buffer of the format and size
//   the compositor asks for (after buffer_done from version 3 on, at the buffer event before)
// - 32-bit formats with red in either place (XRGB/ARGB, XBGR/ABGR), rows flipped when the
//   compositor says the picture is upside down
// - a picture of another size than the output's place is scaled to it, nearest pixel
// Missing: a compositor that offers only other formats, or dmabuf alone, gives no snapshot.
#include "backends/wayland/Snapshot.h"

#include "backends/wayland/Protocols.h"
#include "backends/wayland/SharedImage.h"
#include "backends/wayland/SharedMemory.h"

#include <chrono>
#include <memory>

namespace wipora::wayland {
namespace {

// A compositor renders an output within a frame or two; one that shows nothing (an output
// switched off) must not hold the saver up.
constexpr auto CaptureWait = std::chrono::seconds(3);

struct Capture {
    wl_shm* shm = nullptr;
    zwlr_screencopy_frame_v1* frame = nullptr;
    std::unique_ptr<SharedMemory> memory;
    std::unique_ptr<SharedImage> buffer;
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool offered = false; // an shm buffer of ours can take it
    bool upsideDown = false;
    bool ready = false;
    bool failed = false;
    bool noMemory = false; // the compositor offered a buffer we could take, the system no memory

    void Copy()
    {
        if (offered && height > 0) memory = SharedMemory::Create(shm, static_cast<std::size_t>(stride) * height);
        buffer = memory ? SharedImage::Create(*memory, 0, width, height, stride, format) : nullptr;
        if (!buffer) {
            noMemory = offered && height > 0 && !memory;
            failed = true;
            return;
        }
        zwlr_screencopy_frame_v1_copy(frame, buffer->Handle());
    }
};

bool KnownFormat(std::uint32_t format)
{
    return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XBGR8888 ||
           format == WL_SHM_FORMAT_ABGR8888;
}

void OnBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format, std::uint32_t width, std::uint32_t height,
              std::uint32_t stride)
{
    auto* capture = static_cast<Capture*>(data);
    if (!KnownFormat(format) || capture->offered) return;
    capture->offered = true;
    capture->format = format;
    capture->width = static_cast<int>(width);
    capture->height = static_cast<int>(height);
    capture->stride = static_cast<int>(stride);
    // Before version 3 the buffer event is the last word on buffers.
    if (zwlr_screencopy_frame_v1_get_version(frame) < 3) capture->Copy();
}

void OnFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags)
{
    static_cast<Capture*>(data)->upsideDown = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}

void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t)
{
    static_cast<Capture*>(data)->ready = true;
}
void OnFailed(void* data, zwlr_screencopy_frame_v1*) { static_cast<Capture*>(data)->failed = true; }
void OnDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnBufferDone(void* data, zwlr_screencopy_frame_v1*) { static_cast<Capture*>(data)->Copy(); }

const zwlr_screencopy_frame_v1_listener FrameListener{OnBuffer, OnFlags, OnReady, OnFailed, OnDamage, OnDmabuf, OnBufferDone};

// The capture's pixel at (x, y) of its own picture, as a surface holds it.
std::uint32_t PixelOf(const Capture& capture, int x, int y)
{
    const int row = capture.upsideDown ? capture.height - 1 - y : y;
    const std::uint32_t pixel = capture.buffer->Row(row)[x] & 0xffffff;
    if (capture.format == WL_SHM_FORMAT_XRGB8888 || capture.format == WL_SHM_FORMAT_ARGB8888) return pixel;
    return (pixel & 0x00ff00) | (pixel >> 16) | ((pixel & 0xff) << 16);
}

// Puts the capture over `place` of the surface, clipped to it, scaled to the place's size.
void PutCapture(const Capture& capture, const Rect& place, Surface& into)
{
    const Rect shown = Intersection(place, into.Bounds());
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const int fromY = static_cast<int>(static_cast<long long>(y - place.y) * capture.height / place.h);
        std::uint32_t* row = into.Row(y);
        for (int x = shown.x; x < shown.x + shown.w; ++x)
            row[x] = PixelOf(capture, static_cast<int>(static_cast<long long>(x - place.x) * capture.width / place.w), fromY);
    }
}

CopyResult CopyOutput(Connection& connection, const Output& output, const Rect& place, Surface& into)
{
    Capture capture;
    capture.shm = connection.Shm();
    capture.frame = zwlr_screencopy_manager_v1_capture_output(connection.Screencopy(), 0, output.handle);
    zwlr_screencopy_frame_v1_add_listener(capture.frame, &FrameListener, &capture);
    const bool done = connection.DispatchUntil([&] { return capture.ready || capture.failed; }, CaptureWait);
    zwlr_screencopy_frame_v1_destroy(capture.frame);
    if (capture.noMemory) return CopyResult::NoMemory;
    if (!done || !capture.ready || !capture.buffer) return CopyResult::Refused;
    PutCapture(capture, place, into);
    return CopyResult::Copied;
}

} // namespace

CopyResult CopyScreen(Connection& connection, const Rect& area, Surface& into)
{
    if (!connection.Screencopy() || !connection.Shm()) return CopyResult::Refused;
    for (const auto& output : connection.Outputs()) {
        if (output->gone || output->place.Empty() || Intersection(output->place, area).Empty()) continue;
        const Rect place{output->place.x - area.x, output->place.y - area.y, output->place.w, output->place.h};
        if (const CopyResult result = CopyOutput(connection, *output, place, into); result != CopyResult::Copied) return result;
    }
    return CopyResult::Copied;
}

} // namespace wipora::wayland
