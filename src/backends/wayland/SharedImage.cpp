// Buffers in shared memory: a memfd of the buffer's size, mapped here and handed to the
// compositor as a pool of one buffer; the pool goes at once (the buffer keeps the memory), the
// memory with the buffer. wl_buffer.release clears the held mark.
#include "backends/wayland/SharedImage.h"

#include "backends/wayland/Protocols.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace wipora::wayland {
namespace {

void OnRelease(void* data, wl_buffer*) { static_cast<SharedImage*>(data)->Released(); }

const wl_buffer_listener BufferListener{OnRelease};

} // namespace

std::unique_ptr<SharedImage> SharedImage::Create(wl_shm* shm, int width, int height, int stride, std::uint32_t format)
{
    if (width <= 0 || height <= 0 || stride < width * 4) return nullptr;
    const std::size_t size = static_cast<std::size_t>(stride) * height;
    // A pool's size is a 32-bit number.
    if (size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    const int file = ::memfd_create("wipora", MFD_CLOEXEC);
    if (file < 0) return nullptr;
    std::unique_ptr<SharedImage> buffer(new SharedImage);
    void* memory = MAP_FAILED;
    if (::ftruncate(file, static_cast<off_t>(size)) == 0) memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (memory == MAP_FAILED) {
        ::close(file);
        return nullptr;
    }
    buffer->memory_ = memory;
    buffer->size_ = size;
    buffer->width_ = width;
    buffer->height_ = height;
    buffer->stride_ = stride;
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(size));
    buffer->buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    wl_shm_pool_destroy(pool);
    ::close(file);
    wl_buffer_add_listener(buffer->buffer_, &BufferListener, buffer.get());
    return buffer;
}

SharedImage::~SharedImage()
{
    if (buffer_) wl_buffer_destroy(buffer_);
    if (memory_) ::munmap(memory_, size_);
}

} // namespace wipora::wayland
