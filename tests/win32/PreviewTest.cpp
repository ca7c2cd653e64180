// The preview seen from the host's side: "/p <host>" puts the saver window inside a window of
// ours, filling it, deaf to input, and gone with its host.
#include "Harness.h"

#include <ostream>

namespace wipora::win32test {
namespace {

// Looked up as a child of the host, and also given to a plain window of the test that stands for a
// running saver.
constexpr std::wstring_view SaverClass = L"TfrmWipora";

// In screen coordinates, right and bottom counted from the corner: 400 x 300 gives {120, 90, 520,
// 390}, which can be compared directly with WindowRect.
RECT HostRect(int width, int height) { return {120, 90, 120 + width, 90 + height}; }

// A preview running in a shown 400 x 300 host.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        preview_.Start(L"/p " + host_.HandleText());
        window_ = WaitForChild(host_.Handle(), SaverClass);
        ASSERT_NE(window_, nullptr) << "no preview window in the host";
    }

    // Declared before the process, so it is made first and destroyed last: the handle on the
    // command line is valid at the start, and the host outlives the process object.
    TestWindow host_{{.rect = HostRect(400, 300)}};
    ScrProcess preview_;
    HWND window_ = nullptr;
};

struct HostCase {
    int width, height;
    bool shown;
};

// Lets GoogleTest print a failing case as "152x112 hidden" instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const HostCase& c)
{
    return out << c.width << "x" << c.height << (c.shown ? " shown" : " hidden");
}

class PreviewHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(PreviewHost, GetsAChildFillingIt)
{
    const HostCase& c = GetParam();
    TestWindow host({.rect = HostRect(c.width, c.height), .visible = c.shown});
    ScrProcess preview;
    preview.Start(L"/p " + host.HandleText());
    HWND window = WaitForChild(host.Handle(), SaverClass);
    ASSERT_NE(window, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    EXPECT_EQ(owner, preview.Id());
    EXPECT_EQ(GetParent(window), host.Handle());
    EXPECT_TRUE(Style(window) & WS_CHILD);
    EXPECT_FALSE(Style(window) & WS_POPUP);
    const RECT hostRect = HostRect(c.width, c.height);
    // The child can be found before it is shown or sized, so this polls for the final state. The
    // result is dropped because the expectations below say which part is wrong.
    WaitUntil([&] { return IsWindowVisible(window) && Corners(WindowRect(window)) == Corners(hostRect); });
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Corners(WindowRect(window)), Corners(hostRect));
    EXPECT_TRUE(host.Visible()) << "the preview shows its host";
    // A child is not a top-level window, so the empty list means the preview put nothing on the
    // desktop beside its host.
    EXPECT_EQ(VisibleTopLevelWindows(preview.Id()), std::vector<HWND>{});
    EXPECT_TRUE(preview.Running());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewHost, ::testing::Values(HostCase{152, 112, false}, HostCase{400, 300, true}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// A host that takes its size as it is shown, hidden and small until then: the preview shows it
// first and measures it after.
TEST(PreviewOfAGrowingHost, FillsTheSizeItTakesAsItIsShown)
{
    const RECT grown = HostRect(400, 300);
    TestWindow host({.rect = HostRect(152, 112), .visible = false, .rectWhenShown = grown});
    ScrProcess preview;
    preview.Start(L"/p " + host.HandleText());
    HWND window = WaitForChild(host.Handle(), SaverClass);
    ASSERT_NE(window, nullptr);
    // Checked without waiting: once the child exists, the host must already be shown at 400 x 300.
    // A preview that measured first would have seen 152 x 112.
    ASSERT_EQ(Corners(ClientRectOnScreen(host.Handle())), Corners(grown));
    WaitUntil([&] { return IsWindowVisible(window) && Corners(WindowRect(window)) == Corners(grown); });
    EXPECT_EQ(Corners(WindowRect(window)), Corners(grown));
}

TEST_F(PreviewTest, IgnoresClicksKeysAndMouseMoves)
{
    const POINT centre = Centre(WindowRect(window_));
    Click(centre, MouseButton::Left);
    Click(centre, MouseButton::Right);
    PostKey(window_, VK_SPACE);
    PostKey(window_, VK_SHIFT);
    // Steps of two pixels, right and then down, which end the saver when it runs over the whole
    // screen.
    PostMouseMoves(window_, {{100, 100}, {102, 100}, {102, 102}});
    EXPECT_FALSE(preview_.WaitForExit(QuietWait));
    EXPECT_TRUE(IsWindow(window_));
}

TEST_F(PreviewTest, EndsWithItsHost)
{
    host_.Destroy();
    EXPECT_EQ(preview_.WaitForExit(1s), 0u);
}

TEST_F(PreviewTest, FurtherPreviewExitsWithOne)
{
    // Hidden, so that a second preview that showed its host before giving up would be noticed.
    TestWindow otherHost({.visible = false});
    ScrProcess second;
    second.Start(L"/p " + otherHost.HandleText());
    EXPECT_EQ(second.WaitForExit(), 1u);
    EXPECT_TRUE(Untouched(otherHost));
    EXPECT_TRUE(preview_.Running());
}

TEST(PreviewBesideASaver, ExitsWithZeroLeavingTheHostAlone)
{
    // No saver process runs here: a window with the saver's class and title is enough. It has to
    // exist before the preview starts, and the status is then 0, not the 1 given beside another
    // preview.
    const TestWindow runningSaver({.className = std::wstring(SaverClass), .title = L"frmWipora", .rect = {0, 0, 64, 48}});
    TestWindow host({.visible = false});
    ScrProcess preview;
    preview.Start(L"/p " + host.HandleText());
    EXPECT_EQ(preview.WaitForExit(), 0u);
    EXPECT_TRUE(Untouched(host));
}

} // namespace
} // namespace wipora::win32test
