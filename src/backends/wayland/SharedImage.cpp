// A buffer out of a shared memory's pool; wl_buffer.release clears the held mark.
#include "backends/wayland/SharedImage.h"

#include "backends/wayland/Protocols.h"
#include "backends/wayland/SharedMemory.h"

namespace wipora::wayland {
namespace {

void OnRelease(void* data, wl_buffer*) { static_cast<SharedImage*>(data)->Released(); }

const wl_buffer_listener BufferListener{OnRelease};

} // namespace

std::unique_ptr<SharedImage> SharedImage::Create(SharedMemory& memory, std::size_t offset, int width, int height, int stride,
                                                 std::uint32_t format)
{
    if (width <= 0 || height <= 0 || stride < width * 4) return nullptr;
    // The compositor counts whole rows, the last one's stride too.
    const std::size_t size = static_cast<std::size_t>(stride) * height;
    if (offset > memory.Size() || size > memory.Size() - offset) return nullptr;
    std::unique_ptr<SharedImage> image(new SharedImage);
    image->bytes_ = memory.Bytes() + offset;
    image->stride_ = stride;
    image->buffer_ = wl_shm_pool_create_buffer(memory.Pool(), static_cast<std::int32_t>(offset), width, height, stride, format);
    wl_buffer_add_listener(image->buffer_, &BufferListener, image.get());
    return image;
}

SharedImage::~SharedImage() { wl_buffer_destroy(buffer_); }

} // namespace wipora::wayland
