// The preview: a child of the host showing the title picture, taking no snapshot, starting no
// timer and ending on no input.
#include "SaverForm.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

using testing::SaverForm;

// A non-zero first argument to Create makes the form a preview. The zero counts below show that
// the steps of a full start, such as hiding the cursor, seeding and copying the screen, are
// skipped.
TEST_F(SaverForm, PreviewShowsThePictureAndIgnoresEverything)
{
    WriteSettings("[POWER]\r\nabc\r\n"); // not read: no error
    TfrmWipora& preview = Create(5);
    EXPECT_EQ(Window().params.parent, 5);
    EXPECT_TRUE(Window().params.child);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(platform.cursorCount, 0);
    EXPECT_EQ(platform.screenCopies, 0);
    EXPECT_TRUE(random->seeds.empty());
    EXPECT_EQ(Window().timerMs, 0);
    EXPECT_EQ(Window().bounds, (Rect{0, 0, 400, 300})) << "the launch code sizes it to the host";
    ASSERT_EQ(Window().image, &preview.imgMain);
    EXPECT_EQ(preview.imgMain.Bounds(), (Rect{0, 0, 640, 400}));
    // Outside the 152 by 112 picture imgMain stays 0, so just the picture's rectangle is
    // presented.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(preview.imgMain.Pixel(x, y), x < 152 && y < 112 ? preview.imgPrev.Pixel(x, y) : 0u) << x << ", " << y;
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 0, 152, 112})});

    // The moves from 100 to 102 and on to 104 are steps of two, which would end the full saver;
    // FormDestroy must leave the cursor count at 0, as nothing hid it.
    const std::vector<std::function<void()>> inputs{
        [&] { preview.FormKeyDown(' '); },
        [&] { preview.FormClick(); },
        [&] { preview.imgMainClick(); },
        [&] { preview.imgMainMouseMove(100, 100); },
        [&] { preview.imgMainMouseMove(102, 100); },
        [&] { preview.FormMouseMove(104, 100); },
        [&] { preview.FormDestroy(); },
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_FALSE(ExitOf(inputs[i])) << "input " << i;
    EXPECT_EQ(platform.cursorCount, 0);
}

TEST_F(SaverForm, PreviewOnAScreenSmallerThanThePicture)
{
    UseScreen(100, 50);
    const TfrmWipora& preview = Create(5);
    // Both the picture and the presented rectangle are cut to the screen; (99, 49) is its last
    // pixel.
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 0, 100, 50})});
    EXPECT_EQ(preview.imgMain.Pixel(99, 49), preview.imgPrev.Pixel(99, 49));
}

} // namespace
} // namespace wipora
