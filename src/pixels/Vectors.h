#pragma once
// Sixteen-byte vectors of the compiler's vector extension (GCC and Clang): plain C++ operators
// on whole registers, SSE2 on x86-64 and NEON on ARM, with no target header. Loads and stores
// go through memcpy, so any byte address will do.
#include <bit>
#include <cstdint>
#include <cstring>

namespace wipora::vectors {

using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));

// The pixel conversions take a 32-bit pixel's bytes in memory order.
static_assert(std::endian::native == std::endian::little, "pixels are laid out for little-endian machines");

template <class Vector>
inline Vector Load(const void* from)
{
    Vector v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

template <class Vector>
inline void Store(void* to, const Vector& v)
{
    std::memcpy(to, &v, sizeof v);
}

// Whether any byte is not zero.
inline bool Any(U8x16 v)
{
    const auto halves = std::bit_cast<U64x2>(v);
    return (halves[0] | halves[1]) != 0;
}

} // namespace wipora::vectors
