// The preview on X11: "/p ID" inside a host window made by the test.
#include "Harness.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>

namespace wipora::x11test {
namespace {

// The size of prev.bmp, with its corner at the origin. Hosts of exactly this size are filled by
// the picture; larger ones leave a plain area around it.
constexpr Rect PreviewPicture{0, 0, 152, 112};

// Runs one preview inside a host window that the test owns. Tests that need a special host, or a
// run that shows no preview, start program_ themselves instead of calling StartIn.
class Preview : public ::testing::Test {
protected:
    // A host window on the screen, as a settings panel would have it.
    ::Window MakeHost(const Rect& place) { return display_.ShowPicture(DistinctPicture(place.w, place.h, 90), place); }

    // Passes the host's id in decimal and waits for a viewable child of the host, which is taken
    // to be the preview. The host must therefore have no children of its own beforehand.
    void StartIn(::Window host)
    {
        program_.Start({"/p", std::to_string(host)});
        preview_ = display_.WaitForChild(host);
        ASSERT_TRUE(preview_) << program_.Errors();
    }

    TestDisplay display_;
    WiporaProcess program_;
    std::optional<::Window> preview_;
};

// Adds the parameter through WithParamInterface, because Preview already derives from Test and
// TestWithParam would bring in a second Test base.
class PreviewSize : public Preview, public ::testing::WithParamInterface<Rect> {};

// The preview must cover the whole host, while the picture keeps its own size in the corner.
// Geometry is relative to the host, hence the origin 0, 0; the pixels are read at screen
// coordinates.
TEST_P(PreviewSize, ShowsThePreviewPictureInTheHostsTopLeftCorner)
{
    const Rect place = GetParam();
    const ::Window host = MakeHost(place);
    StartIn(host);
    EXPECT_EQ(display_.Geometry(*preview_), (Rect{0, 0, place.w, place.h}));
    EXPECT_EQ(display_.FindByClass("TfrmWipora"), std::nullopt) << "a preview is no running saver";

    const Surface picture = display_.AsShown(AssetPicture("prev.bmp"));
    ASSERT_EQ(picture.Width(), PreviewPicture.w);
    const Rect corner{place.x, place.y, PreviewPicture.w, PreviewPicture.h};
    EXPECT_TRUE(SamePixelsWithin(picture, [&] { return display_.Read(corner); }));
    // Beyond the picture the window is one plain colour.
    if (place.w > PreviewPicture.w) {
        // For the host 200 wide this strip is 48 × 150 pixels. It is compared with a fill of its
        // own first pixel, so any single colour passes. A host as wide as the picture has no such
        // strip and skips the check.
        const Surface right = display_.Read({place.x + PreviewPicture.w, place.y, place.w - PreviewPicture.w, place.h});
        EXPECT_TRUE(SamePixels(Filled(right.Width(), right.Height(), right.Pixel(0, 0)), right));
    }
    EXPECT_TRUE(program_.Running());
}

INSTANTIATE_TEST_SUITE_P(Hosts, PreviewSize, ::testing::Values(Rect{40, 30, 152, 112}, Rect{300, 200, 200, 150}));

// A host that its window manager sizes as it maps it; the test's display has no manager, so the
// test is one. The preview must measure the host once it is mapped.
TEST_F(Preview, CoversAHostAtTheSizeItsWindowManagerGivesItAsItMaps)
{
    Display* display = display_.Get();
    const Rect made{100, 100, 152, 112}, managed{100, 100, 300, 220};
    // With this mask on the root, another client's attempt to map a top-level window arrives here
    // as a MapRequest and the window stays unmapped. It has to be selected before the program
    // starts, or the request would be missed.
    XSelectInput(display, display_.Root(), SubstructureRedirectMask);
    // Created directly and left unmapped, since ShowPicture returns a mapped override-redirect
    // window, and the server doesn't redirect the mapping of those.
    const ::Window host =
        XCreateSimpleWindow(display, display_.Root(), made.x, made.y, made.w, made.h, 0, 0, WhitePixel(display, DefaultScreen(display)));
    XSync(display, False);
    program_.Start({"/p", std::to_string(host)});
    XEvent request{};
    // The test never mapped the host, so this request shows that the program asks for it to be
    // mapped.
    ASSERT_TRUE(WaitUntil([&] { return XCheckTypedWindowEvent(display, display_.Root(), MapRequest, &request); })) << program_.Errors();
    ASSERT_EQ(request.xmaprequest.window, host);
    // The new size is set before the window is mapped, so a preview that measured the host before
    // mapping it would come out 152 × 112 instead of 300 × 220. The server doesn't redirect the
    // requests of the client that holds the mask, so both calls take effect.
    XResizeWindow(display, host, managed.w, managed.h);
    XMapWindow(display, host);
    XSync(display, False);

    preview_ = display_.WaitForChild(host);
    ASSERT_TRUE(preview_) << program_.Errors();
    EXPECT_EQ(display_.Geometry(*preview_), (Rect{0, 0, managed.w, managed.h}));
    const Surface picture = AssetPicture("prev.bmp");
    const Surface expected = testing::Drawn(managed.w, managed.h, [&](int x, int y) {
        return x < picture.Width() && y < picture.Height() ? picture.Pixel(x, y) : Bgr(0, 0, 0);
    });
    EXPECT_TRUE(SamePixelsWithin(expected, [&] { return display_.Read(managed); }));
}

// A settings panel may resize its preview host while the preview runs.
TEST_F(Preview, FollowsItsHostWhenItIsResized)
{
    const Rect made{100, 100, 160, 120}, resized{100, 100, 640, 480};
    const ::Window host = MakeHost(made);
    StartIn(host);
    XResizeWindow(display_.Get(), host, resized.w, resized.h);
    XSync(display_.Get(), False);
    // Polls, because the preview follows the resize in its own time. A vanished preview gives
    // nullopt, which equals no Rect, so it fails as well.
    EXPECT_TRUE(WaitUntil([&] {
        return display_.Geometry(*preview_) == Rect{0, 0, resized.w, resized.h};
    })) << "the preview stays "
        << display_.Geometry(*preview_).value_or(Rect{}).w;
    const Surface picture = display_.AsShown(AssetPicture("prev.bmp"));
    // The picture isn't scaled: it stays 152 × 112 in the corner, and the 488 columns to its right
    // and 368 rows below it must be black, including the part the resize uncovered.
    const Surface expected = testing::Drawn(resized.w, resized.h, [&](int x, int y) {
        return x < picture.Width() && y < picture.Height() ? picture.Pixel(x, y) : Bgr(0, 0, 0);
    });
    EXPECT_TRUE(SamePixelsWithin(expected, [&] { return display_.Read(resized); }));
}

// All the pointer positions, 150 to 156 across and 150 down, lie inside the host, so the motion
// and the click fall on the preview. These are inputs that a user might give a settings panel.
TEST_F(Preview, IgnoresClicksKeysAndTheMouse)
{
    const Rect place{100, 100, 152, 112};
    StartIn(MakeHost(place));
    display_.MovePointer(150, 150);
    for (const int step : {2, 4, 6}) display_.MovePointer(150 + step, 150);
    display_.Click(1);
    display_.PressKey(XK_a);
    display_.PressKey(XK_Shift_L);
    // An exit status of any value, even 0, makes the optional true and fails the test.
    EXPECT_FALSE(program_.WaitForExit(QuietWait));
}

TEST_F(Preview, TheHostsDestructionEndsItWithZeroWithinASecond)
{
    const ::Window host = MakeHost({100, 100, 152, 112});
    StartIn(host);
    // Taken before the destruction, so the one-second limit includes the time Destroy needs.
    // WaitForExit has its own, separate timeout.
    const auto destroyed = std::chrono::steady_clock::now();
    display_.Destroy(host);
    EXPECT_EQ(program_.WaitForExit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - destroyed, 1s);
    EXPECT_EQ(program_.Errors(), "");
}

// Covers a window already destroyed, a live resource that is a pixmap and not a window, zero, a
// negative number, and a large number. Each must end with status 0 and print nothing, unlike text
// that is no number, which is reported in a box.
TEST_F(Preview, AnIdThatNamesNoWindowEndsItAtOnceAndSilently)
{
    const ::Window gone = MakeHost({100, 100, 152, 112});
    display_.Destroy(gone);
    const ::Pixmap pixmap = display_.MakePixmap(DistinctPicture(4, 4));
    for (const std::string& id :
         {std::to_string(gone), std::to_string(pixmap), std::string("0"), std::string("-5"), std::string("536870911")}) {
        // Each id gets a process of its own, because a WiporaProcess starts the program once.
        WiporaProcess program;
        const auto started = std::chrono::steady_clock::now();
        program.Start({"/p", id});
        EXPECT_EQ(program.WaitForExit(), 0) << id;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << id;
        EXPECT_EQ(program.Errors(), "") << id;
    }
}

TEST_F(Preview, AnIdThatIsNoNumberIsReported)
{
    // The box's text is checked in process (DialogTest.cpp); here, that it shows and ends the run.
    program_.Start({"/p", "0x"});
    EXPECT_TRUE(display_.DismissMessageBox());
    EXPECT_EQ(program_.WaitForExit(), 0);
    EXPECT_EQ(program_.Errors(), "");
}

TEST_F(Preview, ARunningSaverKeepsItFromTouchingTheHost)
{
    // A stand-in for a saver of another kind (another user's, or one under Wine), which holds
    // no lock of ours.
    const ::Window saver = MakeHost({0, 0, 64, 64});
    // XClassHint takes pointers to non-const char, so the strings are arrays. The second one is
    // the class, the part FindByClass looks for.
    char name[] = "wipora", windowClass[] = "TfrmWipora";
    XClassHint hint{name, windowClass};
    XSetClassHint(display_.Get(), saver, &hint);
    // The program reads the display over another connection, so the class hint must have reached
    // the server before it starts.
    XSync(display_.Get(), False);

    const ::Window host = MakeHost({100, 100, 152, 112});
    // MakeHost returns a mapped window. Unmapped again, the host would reveal a program that maps
    // it, as a normal preview run does: the window belongs to the test and would stay mapped after
    // the program's exit.
    XUnmapWindow(display_.Get(), host);
    XSync(display_.Get(), False);
    program_.Start({"/p", std::to_string(host)});
    EXPECT_EQ(program_.WaitForExit(), 0);
    EXPECT_TRUE(display_.Children(host).empty());
    EXPECT_FALSE(display_.Viewable(host));
}

} // namespace
} // namespace wipora::x11test
