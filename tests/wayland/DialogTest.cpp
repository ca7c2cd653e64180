// The settings dialog on Wayland: GTK's own Wayland backend, in a headless sway with no X
// display, as an xdg-shell window of the compositor's, closed by the compositor as a user's
// close button would.
#include "../common/ExpectedDialog.h"
#include "../x11/Harness.h"
#include "Compositor.h"

namespace wipora::waylandtest {
namespace {

TEST(WaylandDialog, OpensAsAWaylandWindowAndClosesWithZero)
{
    WiporaProcess program;
    program.Start({"/c"});
    const std::string title = "\"name\": \"" + std::string(expected::DialogCaption) + "\"";
    ASSERT_TRUE(WaitUntil([&] { return SwayReply("get_tree").find(title) != std::string::npos; })) << program.Errors();
    EXPECT_NE(SwayReply("get_tree").find("\"shell\": \"xdg_shell\""), std::string::npos);
    ASSERT_TRUE(Sway("[title=\"" + std::string(expected::DialogCaption) + "\"] kill"));
    EXPECT_EQ(program.WaitForExit(), 0);
    // The dialog writes the settings as it opens; nothing of X11 complained on the way.
    EXPECT_TRUE(std::filesystem::exists(program.ConfigHome() / "wipora" / "Wipora.ini"));
    EXPECT_EQ(program.Errors(), "");
}

} // namespace
} // namespace wipora::waylandtest
