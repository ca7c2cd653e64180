// Surfaces over memory a backend lends them, and the form's imgMain, the one surface made so.
#include "FakePlatform.h"
#include "saver/TfrmWipora.h"

#include <gtest/gtest.h>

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
