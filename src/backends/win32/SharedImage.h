#pragma once
// A 32-bit top-down device-independent bitmap made by the system (a DIB section), selected into
// a memory drawing context of its own: the memory this backend lends a surface. As a surface's memory its pixels are the surface's, and the
// window is painted from that context with BitBlt: nothing is converted or staged.
#include "backends/win32/Handles.h"
#include "pixels/Surface.h"

#include <windows.h>

#include <memory>

namespace wipora::win32 {

class SharedImage final : public PixelMemory {
public:
    // nullptr when the system makes no such bitmap (out of memory).
    static std::unique_ptr<SharedImage> Create(int width, int height);
    ~SharedImage() override;
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    std::uint32_t* Pixels() override { return bits_; }
    // The memory context that holds the bitmap, to copy from.
    HDC Dc() const { return dc_.get(); }

private:
    SharedImage(UniqueGdiObject bitmap, UniqueMemoryDc dc, std::uint32_t* bits);

    UniqueGdiObject bitmap_;
    UniqueMemoryDc dc_;
    std::uint32_t* bits_;
    HGDIOBJ previous_;
};

} // namespace wipora::win32
