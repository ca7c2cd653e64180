// The saver under a compositor without the layer shell and screencopy: a headless weston
// (./isolated with WIPORA_COMPOSITOR=weston), with no X display beside it. The saver says in one
// line what the compositor lacks and ends with 1, however it is asked for.
#include "Compositor.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

namespace wipora::waylandtest {
namespace {

class Weston : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Weston, RefusesTheSaverInOneLineThatSaysWhatIsMissing)
{
    WiporaProcess program;
    program.Start(GetParam());
    EXPECT_EQ(program.WaitForExit(), 1);
    const std::string errors = program.Errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("zwlr_layer_shell_v1"), std::string::npos) << errors;
    EXPECT_NE(errors.find("zwlr_screencopy_manager_v1"), std::string::npos) << errors;
    EXPECT_EQ(program.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(Switches, Weston,
                         ::testing::Values(std::vector<std::string>{"/s"}, std::vector<std::string>{"-S"},
                                           std::vector<std::string>{"--wayland", "/s"}, std::vector<std::string>{"/s", "-wayland"}));

// Beside a compositor without the layer shell an X display stands as XWayland's would (GNOME's
// case): the saver runs on X11 as it always did, and a key ends it.
TEST(WestonBesideAnXDisplay, TheSaverRunsOnX11AsBefore)
{
    const char* x = std::getenv("WIPORA_X_DISPLAY");
    ASSERT_TRUE(x && *x) << "no X display beside weston";
    ::setenv("DISPLAY", x, 1);
    x11test::TestDisplay display;
    WiporaProcess program;
    program.Start({"/s"});
    ASSERT_TRUE(display.WaitForSaverWindow()) << program.Errors();
    display.PressKey(XK_space);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Errors();
}

} // namespace
} // namespace wipora::waylandtest
