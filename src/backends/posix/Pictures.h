#pragma once
// The pictures the program carries, linked in as the .bmp files they are. The build fills
// Pictures.cpp.in from the one list in assets/Pictures.cmake, as it does the Windows resources.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace wipora::posix {

struct CarriedPicture {
    std::string_view name; // the resource name, matched ignoring case as resource names are
    std::span<const std::uint8_t> file;
};

std::span<const CarriedPicture> CarriedPictures();

// The file of the picture of that name, ignoring case; nullopt when the program carries none.
std::optional<std::span<const std::uint8_t>> CarriedPictureFile(std::string_view name);

// The picture of that name as Platform::Picture gives it: a bitmap without its file header, as
// resources carry it. Raises MissingPictureError's exception when the program carries none.
std::span<const std::uint8_t> CarriedBitmap(std::string_view name);

// Gives back the memory the pictures' bytes took once read: their whole pages, which are the
// program file's own and never written, so reading them again reads the file again.
void ReleaseCarriedPictures();

} // namespace wipora::posix
