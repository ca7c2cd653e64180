// The choice between the two Linux backends, and the lock's name per Wayland display.
#include "backends/linux/SystemChoice.h"
#include "backends/posix/InstanceLock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wipora::choice {
namespace {

// Feeds plain values to the functions that pick a backend and name its lock, so these tests start
// neither the saver nor a compositor. Tables of cases run through TakeSystemSwitch and
// ChooseSystem; the lock names are compared with each other rather than with a fixed spelling.
struct SwitchCase {
    std::vector<std::string> args;
    std::optional<System> forced;
    std::vector<std::string> left;
};

TEST(SystemSwitch, IsTakenOutWithOneDashOrTwoAndTheLastCounts)
{
    const std::vector<SwitchCase> cases{
        {{"/s"}, std::nullopt, {"/s"}},
        {{"--wayland", "/s"}, System::Wayland, {"/s"}},
        {{"/s", "-wayland"}, System::Wayland, {"/s"}},
        {{"-x11", "/c"}, System::X11, {"/c"}},
        {{"/s", "--x11", "--wayland"}, System::Wayland, {"/s"}},
        // Only the whole word with its dashes: anything else is left to the switch table.
        {{"/wayland", "x11", "--x11s", "---x11"}, std::nullopt, {"/wayland", "x11", "--x11s", "---x11"}},
    };
    for (const SwitchCase& c : cases) {
        // For "/s", "--x11", "--wayland" both switches go, the later one sets forced to Wayland,
        // and "/s" alone is left.
        const SystemSwitch taken = TakeSystemSwitch(c.args);
        EXPECT_EQ(taken.forced, c.forced) << testing::PrintToString(c.args);
        EXPECT_EQ(taken.args, c.left) << testing::PrintToString(c.args);
    }
}

struct ChoiceCase {
    const char* name;
    std::optional<System> forced;
    Session session;
    System chosen;
};

// The rows fix an order of precedence. A run only X11 serves goes to X11 even against a forced
// Wayland; next a forced system wins, even if its display does not answer; then Wayland, if it
// offers the layer shell. Without the layer shell X11 is chosen, unless Wayland answers and
// DISPLAY is not set.
TEST(SystemChoice, PicksWaylandWhereItsCompositorServesTheSaver)
{
    // Session: Wayland display answers, offers the layer shell, DISPLAY set, a run only X11 serves.
    const std::vector<ChoiceCase> cases{
        {"sway with XWayland", std::nullopt, {true, true, true, false}, System::Wayland},
        {"sway alone", std::nullopt, {true, true, false, false}, System::Wayland},
        {"GNOME with XWayland", std::nullopt, {true, false, true, false}, System::X11},
        {"weston alone: the refusal is Wayland's", std::nullopt, {true, false, false, false}, System::Wayland},
        {"X11 alone", std::nullopt, {false, false, true, false}, System::X11},
        {"nothing at all", std::nullopt, {false, false, false, false}, System::X11},
        {"forced X11 on sway", System::X11, {true, true, true, false}, System::X11},
        {"forced Wayland on X11", System::Wayland, {false, false, true, false}, System::Wayland},
        {"a preview on sway", std::nullopt, {true, true, true, true}, System::X11},
        {"a preview forced onto Wayland", System::Wayland, {true, true, true, true}, System::X11},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(ChooseSystem(c.forced, c.session), c.chosen) << c.name;
}

TEST(WaylandLockName, IsOnePerSocketHoweverTheSocketIsNamed)
{
    const std::string named = posix::WaylandLockName("/run/user/1000", "wayland-1");
    EXPECT_EQ(named, posix::WaylandLockName("/run/user/1000", "/run/user/1000/wayland-1"));
    EXPECT_EQ(named, posix::WaylandLockName("/run/user/1000/", "./wayland-1"));
    EXPECT_EQ(posix::WaylandLockName("/run/user/1000", ""), posix::WaylandLockName("/run/user/1000", "wayland-0"));
    // Two sockets must not share a name, or a saver on one display would keep another from
    // starting on the second.
    EXPECT_NE(named, posix::WaylandLockName("/run/user/1000", "wayland-2"));
    // The name is a file's in the lock folder.
    EXPECT_EQ(named.find('/'), std::string::npos);
}

} // namespace
} // namespace wipora::choice
