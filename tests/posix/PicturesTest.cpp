/*
 * Checks that a picture carried in the program can give up its memory and still be read through
 * the same pointers. It asks the kernel whether a page is present before and after the release,
 * then compares the bytes with the asset file.
 */
#include "backends/posix/Pictures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace wipora::posix {
namespace {

// Whether the page holding `at` is in this process's memory: bit 63 of its entry in
// /proc/self/pagemap, which any process may read of itself.
bool Resident(const void* at)
{
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(pagemap, 0);
    std::uint64_t entry = 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The table holds one 8-byte entry per page: with 4096-byte pages, address 0x5000 is page 5,
    // at offset 40.
    const auto offset = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(at) / page * sizeof entry);
    EXPECT_EQ(pread(pagemap, &entry, sizeof entry, offset), static_cast<ssize_t>(sizeof entry));
    close(pagemap);
    return entry >> 63 != 0;
}

std::vector<std::uint8_t> AssetFile(const char* name)
{
    std::ifstream in(std::string(WIPORA_ASSETS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CarriedPictures, GiveBackTheirMemoryOnceReadAndReadTheSameAfterwards)
{
    const auto color = CarriedPictureFile("COLOR");
    ASSERT_TRUE(color);
    // This copy touches every byte, which brings the pages into memory for the check below.
    const std::vector<std::uint8_t> read(color->begin(), color->end());
    const std::uint8_t* middle = color->data() + color->size() / 2;
    ASSERT_TRUE(Resident(middle));

    ReleaseCarriedPictures();
    // Must come before the comparison, whose reading brings the page back.
    EXPECT_FALSE(Resident(middle));
    EXPECT_EQ(std::vector<std::uint8_t>(color->begin(), color->end()), read);
    EXPECT_EQ(read, AssetFile("color.bmp"));
}

} // namespace
} // namespace wipora::posix
