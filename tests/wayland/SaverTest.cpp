// The saver on Wayland, under a headless sway: the snapshot it shows, its first pass's trail and
// the passes after it, the input that ends it and the lock per Wayland display.
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "../common/Inheritances.h"
#include "Compositor.h"

#include <ostream>
#include <vector>

namespace wipora::waylandtest {
namespace {

using testing::Crop;
using testing::Equal;
using testing::SamePixels;
using testing::SamePixelsWithin;
using testing::WipedOnce;

using expected::SlowStandard;

class WaylandSaver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pointer_.Made()) << "no virtual pointer";
        desktop_ = Desktop();
        ASSERT_GT(desktop_.Width(), 0) << "no desktop picture";
        // The new pointer's cursor goes again a moment after it came.
        ASSERT_TRUE(WaitUntil([&] { return Equal(Screenshot(FirstOutput), desktop_); })) << "the cursor stays";
    }

    // Starts "/s" and waits until the saver shows on the first output: its character comes in
    // at the right edge.
    void Start(const std::vector<std::string>& args = {"/s"}, const std::string& settings = SlowStandard)
    {
        program_.emplace(settings);
        program_->Start(args);
        ASSERT_TRUE(WaitUntil([&] { return !Equal(Screenshot(FirstOutput), desktop_); })) << program_->Errors();
    }

    Rect Output() const { return desktop_.Bounds(); }

    VirtualPointer pointer_;
    Surface desktop_;
    std::optional<WiporaProcess> program_;
};

TEST_F(WaylandSaver, ShowsTheDesktopAndWipesItsFirstRowsByTheFormula)
{
    Start();
    // Below the first pass the snapshot stands as the desktop was.
    const Rect below{0, expected::FirstRowBottom, Output().w, Output().h - expected::FirstRowBottom};
    EXPECT_TRUE(SamePixels(Crop(desktop_, below), Crop(Screenshot(FirstOutput), below)));
    const Rect band = expected::FirstTrailBand(Output());
    const Surface trail = WipedOnce(desktop_, band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, expected::DefaultPower);
    EXPECT_TRUE(SamePixelsWithin(
        trail, [&] { return Crop(Screenshot(FirstOutput), band); }, 15s))
        << program_->Errors();
    EXPECT_TRUE(program_->Running());
}

// At a pass's end the character turns out of sight, so that for a few ticks nothing changes on
// the output: the saver still goes on to its next pass, which reaches below the first.
TEST_F(WaylandSaver, GoesOnOnceItsFirstPassHasEnded)
{
    Start({"/s"}, expected::FileOf(0, 1, 7, 1));
    const Rect below{0, expected::FirstRowBottom, Output().w, Output().h - expected::FirstRowBottom};
    EXPECT_TRUE(WaitUntil([&] { return !Equal(Crop(desktop_, below), Crop(Screenshot(FirstOutput), below)); }, 15s)) << program_->Errors();
    EXPECT_TRUE(program_->Running());
}

struct InputCase {
    const char* name;
    std::vector<std::string> seat; // swaymsg commands, in order
    std::string keys;              // wtype's arguments, after them
    bool ends;
};

std::ostream& operator<<(std::ostream& out, const InputCase& c) { return out << c.name; }

class WaylandSaverInput : public WaylandSaver, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WaylandSaverInput, EndsTheProgramWithZeroOrNot)
{
    Start();
    for (const std::string& command : GetParam().seat) ASSERT_TRUE(Sway(command));
    if (!GetParam().keys.empty()) {
        ASSERT_TRUE(Type(GetParam().keys));
    }
    if (GetParam().ends) {
        EXPECT_EQ(program_->WaitForExit(), 0) << program_->Errors();
    } else {
        EXPECT_FALSE(program_->WaitForExit(QuietWait));
    }
}

// The pointer first goes over the saver from wherever it was, and then to a known place.
const std::string Over = "seat - cursor set 700 500";
const std::string Known = "seat - cursor set 100 300";

INSTANTIATE_TEST_SUITE_P(
    Inputs, WaylandSaverInput,
    ::testing::Values(InputCase{"AKey", {}, "-k space", true}, InputCase{"AModifierAlone", {}, "-P Shift_L -p Shift_L", true},
                      InputCase{"AClick", {Over, Known, "seat - cursor press button1", "seat - cursor release button1"}, "", true},
                      InputCase{"AStepOfTwoPixels", {Over, Known, "seat - cursor move 2 0"}, "", true},
                      InputCase{"AStepOfTwoPixelsUp", {Over, Known, "seat - cursor move 0 -2"}, "", true},
                      InputCase{"StepsOfOnePixel", {Over, Known, "seat - cursor move 1 0", "seat - cursor move 1 1"}, "", false},
                      InputCase{"AStepOfThreePixels", {Over, Known, "seat - cursor move 3 3"}, "", false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(WaylandSaver, ASecondInstanceOnTheSameWaylandDisplayExitsWithOne)
{
    Start();
    EXPECT_EQ(x11test::RunToEnd({"/s"}), 1);
    EXPECT_TRUE(program_->Running());
}

// Ctrl-C at a terminal ends a saver started there, also one a shell started with SIGINT ignored
// (a background job) or blocked.
TEST_F(WaylandSaver, SigintEndsItWhateverDispositionOrMaskItInherited)
{
    for (const auto& [inheritance, pass] : testing::SigintInheritances) {
        pass(true);
        Start();
        pass(false);
        program_->Signal(SIGINT);
        EXPECT_TRUE(WaitUntil([&] { return !program_->Running(); }, 1s)) << inheritance;
        // The desktop again once the saver's surface is gone.
        EXPECT_TRUE(WaitUntil([&] { return Equal(Screenshot(FirstOutput), desktop_); })) << inheritance;
    }
}

} // namespace
} // namespace wipora::waylandtest
