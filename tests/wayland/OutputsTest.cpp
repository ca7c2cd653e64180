// The saver over several outputs under a headless sway: each its own character, an output at
// scale 2 drawn at its full pixel size, and an output that goes while the saver runs.
#include "../common/ExpectedSettings.h"
#include "../common/ExpectedTrail.h"
#include "Compositor.h"

namespace wipora::waylandtest {
namespace {

using testing::Crop;
using testing::Equal;
using testing::Filled;
using testing::SamePixelsWithin;
using testing::WipedOnce;

using expected::SlowStandard;
constexpr char SecondOutput[] = "HEADLESS-2";
constexpr std::uint32_t SecondColour = Bgr(0xa0, 0xb0, 0xc0);

class WaylandOutputs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pointer_.Made()) << "no virtual pointer"; }

    // Starts "/s" and waits until the saver shows on the output, which showed `before`.
    void Start(std::string_view output, const Surface& before)
    {
        program_.emplace(SlowStandard);
        program_->Start({"/s"});
        ASSERT_TRUE(WaitUntil([&] { return !Equal(Screenshot(output), before); })) << program_->Errors();
    }

    // The first pass leaves its trail by the wipe formula on the output, at its pixels' size.
    ::testing::AssertionResult FirstTrailOn(std::string_view output, const Surface& before)
    {
        const Rect band = expected::FirstTrailBand(before.Bounds());
        const Surface trail = WipedOnce(before, band, AssetPicture("wipora.bmp"), expected::FirstStripMaskRow, expected::DefaultPower);
        return SamePixelsWithin(
            trail, [&] { return Crop(Screenshot(output), band); }, 15s);
    }

    // The picture on the output changes: the character walks there. (A first pass's trail is
    // there to see only for some seconds, which a slow machine may have spent by then.)
    ::testing::AssertionResult WalksOn(std::string_view output)
    {
        const Surface now = Screenshot(output);
        if (WaitUntil([&] { return !Equal(Screenshot(output), now); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "nothing moves on " << output;
    }

    VirtualPointer pointer_;
    std::optional<WiporaProcess> program_;
};

TEST_F(WaylandOutputs, EachOutputHasACharacterOfItsOwn)
{
    ASSERT_TRUE(AddOutput(SecondOutput, 640, 480, SecondColour));
    const Surface first = Settled(FirstOutput);
    Start(FirstOutput, first);
    // The narrower output first: its trail stands for the shorter time.
    EXPECT_TRUE(FirstTrailOn(SecondOutput, Filled(640, 480, SecondColour))) << program_->Errors();
    EXPECT_TRUE(FirstTrailOn(FirstOutput, first)) << program_->Errors();
}

TEST_F(WaylandOutputs, AnOutputAtScale2IsDrawnAtItsFullPixelSize)
{
    ASSERT_TRUE(Sway(std::string("output ") + FirstOutput + " scale 2"));
    const Surface before = Settled(FirstOutput);
    ASSERT_EQ(before.Width(), 1280) << "grim shows the output at its pixels' size";
    Start(FirstOutput, before);
    EXPECT_TRUE(FirstTrailOn(FirstOutput, before)) << program_->Errors();
    // The mouse rule counts the picture's pixels: a step of one of the layout's is two of them.
    ASSERT_TRUE(Sway("seat - cursor set 300 200"));
    ASSERT_TRUE(Sway("seat - cursor set 100 100"));
    ASSERT_TRUE(Sway("seat - cursor move 1 0"));
    EXPECT_EQ(program_->WaitForExit(), 0);
}

// An output that comes while the saver runs is left as it is, the desktop's; the saver goes on
// and a key ends it.
TEST_F(WaylandOutputs, AnOutputAddedWhileItRunsIsLeftToTheDesktop)
{
    const Surface first = Settled(FirstOutput);
    Start(FirstOutput, first);
    ASSERT_TRUE(AddOutput(SecondOutput, 640, 480, SecondColour));
    EXPECT_TRUE(WalksOn(FirstOutput)) << program_->Errors();
    EXPECT_TRUE(Equal(Screenshot(SecondOutput), Filled(640, 480, SecondColour)));
    ASSERT_TRUE(Type("-k space"));
    EXPECT_EQ(program_->WaitForExit(), 0) << program_->Errors();
}

// At a fractional scale the saver draws at the next whole one (2 for 1.5, each side of the
// buffer even) and sway scales it down: it shows, and a key ends it.
TEST_F(WaylandOutputs, AnOutputAtAFractionalScaleIsCoveredAndAKeyEndsIt)
{
    ASSERT_TRUE(Sway(std::string("output ") + FirstOutput + " scale 1.5"));
    const Surface before = Settled(FirstOutput);
    Start(FirstOutput, before);
    ASSERT_TRUE(Type("-k space"));
    EXPECT_EQ(program_->WaitForExit(), 0) << program_->Errors();
}

// sway 1.7 takes a disabled output out of the layout but keeps its wl_output (and the layer
// surfaces on it): the saver must go on over the others, and the output that comes back must
// show the saver alive, not a picture of it frozen.
TEST_F(WaylandOutputs, AnOutputTakenAwayAndBackLeavesTheSaverGoingEverywhere)
{
    ASSERT_TRUE(AddOutput(SecondOutput, 640, 480, SecondColour));
    const Surface first = Settled(FirstOutput);
    Start(FirstOutput, first);
    ASSERT_TRUE(Sway(std::string("output ") + SecondOutput + " disable"));
    EXPECT_TRUE(WalksOn(FirstOutput)) << program_->Errors();
    ASSERT_TRUE(Sway(std::string("output ") + SecondOutput + " enable"));
    // Again and again: a picture left frozen would change once at most, as the output comes back.
    for (int change = 0; change < 3; ++change) EXPECT_TRUE(WalksOn(SecondOutput)) << program_->Errors();
    ASSERT_TRUE(Type("-k space"));
    EXPECT_EQ(program_->WaitForExit(), 0) << program_->Errors();
}

} // namespace
} // namespace wipora::waylandtest
