#include "backends/posix/Pictures.h"

#include "pixels/Dib.h"
#include "platform/Platform.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace wipora::posix {

std::span<const std::uint8_t> CarriedBitmap(std::string_view name)
{
    if (const auto file = CarriedPictureFile(name)) return BitmapOfFile(*file);
    throw MissingPictureError(name);
}

void ReleaseCarriedPictures()
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const CarriedPicture& picture : CarriedPictures()) {
        // Only the pages that hold nothing but the picture: the ones at its ends hold other
        // data too.
        const auto begin = (reinterpret_cast<std::uintptr_t>(picture.file.data()) + page - 1) / page * page;
        const auto end = reinterpret_cast<std::uintptr_t>(picture.file.data() + picture.file.size()) / page * page;
        if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}

} // namespace wipora::posix
