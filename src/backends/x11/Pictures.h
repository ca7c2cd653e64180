#pragma once
// The pictures the program carries, linked in as the .bmp files they are. The list is the
// Windows resource script's, read by the build (Pictures.cpp.in), so it is written once.
#include <cstdint>
#include <span>
#include <string_view>

namespace wipora::x11 {

struct CarriedPicture {
    std::string_view name; // the resource name, matched ignoring case as resource names are
    std::span<const std::uint8_t> file;
};

std::span<const CarriedPicture> CarriedPictures();

} // namespace wipora::x11
