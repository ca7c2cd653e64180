// Surfaces over memory a backend lends them, and the form's imgMain, the one surface made so.
#include "FakePlatform.h"
#include "saver/TfrmWipora.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace wipora {
namespace {

using testing::FakePlatform;
using testing::LentPixels;

TEST(LentSurface, ReadsAndWritesTheLentMemoryAndCopiesIntoItsOwn)
{
    auto memory = std::make_unique<LentPixels>(3, 2);
    LentPixels* lent = memory.get();
    Surface surface(3, 2, std::move(memory));
    surface.SetPixel(2, 1, Bgr(1, 2, 3));
    EXPECT_EQ(lent->Pixels()[5], Bgr(1, 2, 3)) << "rows top down, no bytes between them";
    EXPECT_EQ(surface.Row(1), lent->Pixels() + 3);
    EXPECT_EQ(surface.Memory(), lent);

    // A copy is plain and apart; the original keeps its memory.
    Surface copy = surface;
    EXPECT_EQ(copy.Memory(), nullptr);
    EXPECT_EQ(copy.Pixel(2, 1), Bgr(1, 2, 3));
    copy.Fill(Bgr(9, 9, 9));
    EXPECT_EQ(surface.Pixel(2, 1), Bgr(1, 2, 3));
    EXPECT_EQ(surface.Pixel(0, 0), 0u);

    // A move takes the memory along; copying a plain surface over a lent one leaves it plain.
    Surface moved = std::move(surface);
    EXPECT_EQ(moved.Memory(), lent);
    EXPECT_EQ(moved.Row(0), lent->Pixels());
    moved = copy;
    EXPECT_EQ(moved.Memory(), nullptr);
    EXPECT_EQ(moved.Pixel(1, 1), Bgr(9, 9, 9));
}

// Memory of two buffers that take turns, as a backend's is when the system reads one while the
// form draws in the other.
class TurningPixels final : public PixelMemory {
public:
    explicit TurningPixels(std::size_t count) : buffers_{std::vector<std::uint32_t>(count), std::vector<std::uint32_t>(count)} {}
    std::uint32_t* Pixels() override { return Buffer(current_); }
    std::uint32_t* Buffer(int which) { return buffers_[which].data(); }
    void Turn()
    {
        current_ = 1 - current_;
        Moved();
    }

private:
    std::array<std::vector<std::uint32_t>, 2> buffers_;
    int current_ = 0;
};

TEST(LentSurface, FollowsItsMemoryToTheOtherBufferWhereverTheSurfaceWasMoved)
{
    auto memory = std::make_unique<TurningPixels>(6);
    TurningPixels* turning = memory.get();
    Surface surface(3, 2, std::move(memory));
    turning->Turn();
    surface.SetPixel(2, 1, Bgr(1, 2, 3));
    EXPECT_EQ(turning->Buffer(1)[5], Bgr(1, 2, 3));
    EXPECT_EQ(turning->Buffer(0)[5], 0u) << "the buffer the system reads is not written";

    Surface moved = std::move(surface);
    turning->Turn();
    EXPECT_EQ(moved.Row(1), turning->Buffer(0) + 3);

    Surface assigned(1, 1);
    assigned = std::move(moved);
    turning->Turn();
    EXPECT_EQ(assigned.Row(0), turning->Buffer(1));
    EXPECT_EQ(assigned.Pixel(2, 1), Bgr(1, 2, 3));
    EXPECT_EQ(moved.Memory(), nullptr);
}

struct ShownCase {
    const char* name;
    WindowId previewParent;
};

class ShownSurface : public ::testing::TestWithParam<ShownCase> {};

// The saver and the preview both show imgMain from the memory the platform made for it, at the
// screen's size, and draw the preview picture into that memory.
TEST_P(ShownSurface, IsTheOnePlatformMadeAndTheWindowShowsIt)
{
    FakePlatform platform;
    platform.screen = Surface(200, 150);
    TfrmWipora form(platform, GetParam().previewParent);
    EXPECT_EQ(platform.shownSurfacesMade, std::vector<Rect>{(Rect{0, 0, 200, 150})});
    ASSERT_EQ(platform.lentPixels.size(), 1u);
    EXPECT_EQ(form.imgMain.Memory(), platform.lentPixels.front());
    ASSERT_EQ(platform.saverWindow->image, &form.imgMain);
}

INSTANTIATE_TEST_SUITE_P(Runs, ShownSurface, ::testing::Values(ShownCase{"Saver", 0}, ShownCase{"Preview", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
