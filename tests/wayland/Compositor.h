#pragma once
// The helper of the Wayland scenarios. Each runs beside a headless sway of its own
// (./isolated started it and set WAYLAND_DISPLAY and SWAYSOCK). The helper watches wipora from
// outside as a user would: the outputs' pixels through grim, and drives it with real input: keys
// through wtype, the pointer through sway's seat commands, over a virtual pointer the helper
// holds so that the seat has a pointer at all (a headless sway has no input devices).
#include "../common/Pictures.h"
#include "../common/Waiting.h"
#include "../x11/Harness.h"
#include "pixels/Surface.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

struct wl_display;
struct zwlr_virtual_pointer_v1;

namespace wipora::waylandtest {

using namespace std::chrono_literals;
using waiting::PromptWait;
using waiting::QuietWait;
using waiting::WaitUntil;
using x11test::AssetPicture;
using x11test::WiporaProcess;

// The output the compositor starts with (./isolated), 1280 pixels wide.
inline constexpr char FirstOutput[] = "HEADLESS-1";

// What grim shows of the output (at its full pixel size), or of a rectangle of the layout (in
// logical pixels) when area is given; an empty surface when grim fails.
Surface Screenshot(std::string_view output, std::optional<Rect> area = std::nullopt);

// What grim shows of the output once two screenshots in a row agree (after a change of its mode
// or scale, which the desktop picture follows a moment later); an empty surface when they never
// do.
Surface Settled(std::string_view output);

// Adds a headless output of that size right of HEADLESS-1 (1280 pixels wide), showing one colour;
// returns once it does. Its name is HEADLESS-2 for the first added.
::testing::AssertionResult AddOutput(std::string_view name, int width, int height, std::uint32_t colour);

// The desktop picture HEADLESS-1 showed when the test began (./isolated).
Surface Desktop();

// Runs the command of sway's (swaymsg's arguments); false when it fails.
::testing::AssertionResult Sway(const std::string& command);
// What swaymsg says to the message type given (-t), e.g. sway's tree of windows as JSON.
std::string SwayReply(const std::string& type);

// Types with wtype (its arguments), after it has held its keyboard a moment, so that the saver
// has its keyboard before the key comes.
::testing::AssertionResult Type(const std::string& keys);

// A pointer on the seat while it lives.
class VirtualPointer {
public:
    VirtualPointer();
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;
    bool Made() const { return pointer_ != nullptr; }

private:
    wl_display* display_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

} // namespace wipora::waylandtest
