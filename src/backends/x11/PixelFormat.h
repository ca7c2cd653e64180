#pragma once
// How a TrueColor visual lays out a pixel in an image's memory, and the conversion of surface
// rows (0x00RRGGBB in 32 bits) into and out of that layout. Free of Xlib, so that every layout
// can be checked without a server.
#include "framework/Exceptions.h"

#include <cstddef>
#include <cstdint>

namespace wipora::x11 {

// The failure for a screen whose colours we cannot convert.
Exception UnsupportedVisual();

class PixelFormat {
public:
    // The visual's channel masks and depth, and the image's pixel size and byte order. Raises
    // Exception for a layout it cannot convert: a channel without bits or with gaps, or pixels
    // that are not 8, 16, 24 or 32 bits.
    PixelFormat(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask, int depth, int bitsPerPixel,
                bool mostSignificantByteFirst);

    int BytesPerPixel() const { return bytesPerPixel_; }
    // The image's memory is the surface's own layout, so rows copy as they are.
    bool SameAsSurface() const { return sameAsSurface_; }

    std::uint32_t Encode(std::uint32_t bgr) const;
    std::uint32_t Decode(std::uint32_t pixel) const;
    void EncodeRow(const std::uint32_t* from, int count, std::uint8_t* to) const;
    void DecodeRow(const std::uint8_t* from, int count, std::uint32_t* to) const;
    // Pixels the server wrote in the surface's own layout, made surface pixels where they lie:
    // the byte above the colours is not promised to be zero.
    static void ClearUnusedBytes(std::uint32_t* pixels, std::size_t count);

private:
    struct Channel {
        int shift = 0;
        std::uint32_t max = 0; // the channel's largest value, all its bits set
    };
    static Channel ChannelOf(std::uint32_t mask);

    Channel red_, green_, blue_;
    // Bits of the depth that no colour channel uses (an alpha channel): always set, so that a
    // window of such a visual is opaque.
    std::uint32_t opaque_;
    int bytesPerPixel_;
    bool mostSignificantByteFirst_;
    bool sameAsSurface_;
};

} // namespace wipora::x11
