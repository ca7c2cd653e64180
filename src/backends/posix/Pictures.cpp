#include "backends/posix/Pictures.h"

#include "pixels/Dib.h"
#include "platform/Platform.h"

namespace wipora::posix {

std::span<const std::uint8_t> CarriedBitmap(std::string_view name)
{
    if (const auto file = CarriedPictureFile(name)) return BitmapOfFile(*file);
    throw MissingPictureError(name);
}

} // namespace wipora::posix
