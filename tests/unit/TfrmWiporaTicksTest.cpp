// The saver's ticks: each moves every character on and presents only what changed, and tick
// after tick imgMain and imgBack are what the plain formulas give.
#include "ReferenceComposite.h"
#include "SaverForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <random>

namespace wipora {
namespace {

using testing::ChangedOnlyInside;
using testing::RagStrip;
using testing::SamePixels;
using testing::SaverForm;

// The right edge is at 640. One step of 24 takes the character from x = 640 to 616, so 24 columns
// show; the second takes it to 592, and the old and new place joined reach from there to the edge,
// 48 wide.
TEST_F(SaverForm, TheFirstTicksShowTheLeadingEnd)
{
    TfrmWipora& saver = Create();
    saver.Timer1Timer();
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{616, 0, 24, 110})}) << "the old place is off the screen";
    Window().presented.clear();
    saver.Timer1Timer();
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{592, 0, 48, 110})}) << "old and new place as one";
}

struct ScreenCase {
    const char* name;
    int width, height, ticks;
};

// GoogleTest prints a parameter through this; without it a failure shows the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.name; }

class SaverTicks : public SaverForm, public ::testing::WithParamInterface<ScreenCase> {};

// Over whole passes, turns included: each tick changes imgMain only where it presents, and
// presents no more than the old and the new place; imgBack changes only under the rag.
TEST_P(SaverTicks, PresentOnlyWhatChanged)
{
    UseScreen(GetParam().width, GetParam().height);
    TfrmWipora& saver = Create();
    for (int tick = 0; tick < GetParam().ticks; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        // Copied before the tick, as the comparisons below need the pixels it is about to
        // overwrite.
        const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
        Window().presented.clear();
        saver.Timer1Timer();
        const auto& presented = Window().presented;
        ASSERT_LE(presented.size(), 2u);
        for (const Rect& r : presented) {
            EXPECT_FALSE(r.Empty());
            EXPECT_EQ(Intersection(r, saver.imgMain.Bounds()), r) << "inside the screen";
            // Two places one step of 24 apart in the same row join to CellWidth + 24 at most and
            // no taller than a cell; a join across two rows could break the height bound.
            EXPECT_LE(r.w, CellWidth + 24);
            EXPECT_LE(r.h, CellHeight);
        }
        if (presented.size() == 2) {
            EXPECT_TRUE(Intersection(presented[0], presented[1]).Empty());
        }
        ASSERT_TRUE(ChangedOnlyInside(mainBefore, saver.imgMain, presented));
        // Read after the tick: the strip is wiped at the new place, not at the one just left.
        const Walker& at = saver.Character();
        ASSERT_TRUE(ChangedOnlyInside(backBefore, saver.imgBack(), {RagStrip(at.CharX, at.CharY, at.Direction)}));
    }
}

// The first pass ends on the first step beyond x = −480. At 640 wide that is tick 47, as 640 − 47
// × 24 = −488, so 200 ticks take in four turns; at 100 wide it is tick 25. The three ticks of Huge
// reach no turn.
INSTANTIATE_TEST_SUITE_P(Screens, SaverTicks,
                         ::testing::Values(ScreenCase{"Small", 640, 400, 200}, ScreenCase{"SmallerThanACell", 100, 50, 120},
                                           ScreenCase{"OnePixel", 1, 1, 120}, ScreenCase{"NoPixels", 0, 0, 50},
                                           ScreenCase{"Huge", 3840, 2160, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The committed pictures, as the program carries them.
std::vector<std::uint8_t> AssetBitmap(const std::string& name)
{
    std::ifstream file(std::string(WIPORA_ASSETS_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto bitmap = BitmapOfFile(bytes);
    return {bitmap.begin(), bitmap.end()};
}

struct FormulaCase {
    const char* name;
    Rect screen;
    std::vector<Rect> monitors; // none: one monitor of the screen's size
    int action, power, ticks;
};

std::ostream& operator<<(std::ostream& out, const FormulaCase& c) { return out << c.name; }

class SaverAgainstTheFormulas : public SaverForm, public ::testing::WithParamInterface<FormulaCase> {};

// Tick after tick, over passes and turns and the screen's edges, imgMain and imgBack are
// everywhere what the whole-rectangle steps give: each character's rectangle restored from
// imgBack, its strip wiped, its whole cell blended, with the committed pictures.
TEST_P(SaverAgainstTheFormulas, EveryTickLeavesImgMainAndImgBackAsTheFormulasDo)
{
    const FormulaCase& c = GetParam();
    platform.screen = testing::Desktop(c.screen.w, c.screen.h);
    platform.screenOrigin = {c.screen.x, c.screen.y};
    platform.monitors = c.monitors.empty() ? std::vector<Rect>{c.screen} : c.monitors;
    for (const auto& [resource, file] : {std::pair{"COLOR", "color.bmp"}, {"ALPHA", "alpha.bmp"}, {"WIPORA", "wipora.bmp"}})
        platform.pictures[resource] = AssetBitmap(file);
    WriteSettings("[ACTION]\r\n" + std::to_string(c.action) + "\r\n[POWER]\r\n" + std::to_string(c.power) + "\r\n");
    // A fixed seed and a plain remainder give the same rows with every standard library, which a
    // standard distribution does not promise. The max keeps the remainder defined when the screen
    // is no pixels high.
    std::mt19937 engine(5);
    std::deque<int> rows;
    for (int i = 0; i < 200; ++i) rows.push_back(static_cast<int>(engine() % std::max(1, c.screen.h)));
    TfrmWipora& saver = Create(0, rows);

    const Surface color = Picture("COLOR"), alpha = Picture("ALPHA"), mask = Picture("WIPORA");
    const testing::ReferencePictures pictures{color, alpha, mask, c.power};
    // The reference starts from the saver's pictures once and from then on changes only by the
    // reference steps. It is not set back to the saver's, so a wrong pixel left by one tick is not
    // forgiven at the next.
    Surface main = saver.imgMain, back = saver.imgBack();
    for (int tick = 0; tick < c.ticks; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        // The tick moves the walkers, so the places to restore have to be kept from before it.
        std::vector<Walker> before;
        for (const auto& stage : saver.WalkAreas()) before.push_back(stage.walker);
        saver.Timer1Timer();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& stage = saver.WalkAreas()[i];
            const Walker& at = stage.walker;
            // Restore first, then draw: where the old and new place overlap, the other order would
            // wipe out part of the new character. Both steps get views of the stage's area alone,
            // so CharX and CharY count from its corner.
            testing::ReferenceDeleteCharacter(ConstSurfaceView(back, stage.area), SurfaceView(main, stage.area), before[i].CharX,
                                              before[i].CharY);
            testing::ReferencePutCharacter(SurfaceView(back, stage.area), SurfaceView(main, stage.area), pictures, at.CharX, at.CharY,
                                           at.Direction, at.Frame);
        }
        ASSERT_TRUE(SamePixels(saver.imgBack(), back));
        ASSERT_TRUE(SamePixels(saver.imgMain, main));
    }
}

// The screen of DifferentSizesAndOffsets runs from (−150, −40) to (680, 340), just what its three
// monitors span, with gaps between them. In SideBySide the second monitor is 100 pixels shorter
// than the first, so the strip below it belongs to neither.
INSTANTIATE_TEST_SUITE_P(
    Screens, SaverAgainstTheFormulas,
    ::testing::Values(
        FormulaCase{"StandardRoute", {0, 0, 640, 400}, {}, 0, 7, 400},
        FormulaCase{"RandomRouteFullPower", {0, 0, 640, 400}, {}, 1, 10, 400}, FormulaCase{"NoPower", {0, 0, 333, 211}, {}, 0, 0, 150},
        FormulaCase{"LowPowerRandom", {0, 0, 333, 211}, {}, 1, 3, 150}, FormulaCase{"SmallerThanACell", {0, 0, 100, 50}, {}, 1, 7, 120},
        FormulaCase{"OnePixel", {0, 0, 1, 1}, {}, 0, 7, 60}, FormulaCase{"NoPixels", {0, 0, 0, 0}, {}, 0, 7, 30},
        FormulaCase{"SideBySide", {0, 0, 800, 300}, {{0, 0, 480, 300}, {480, 0, 320, 200}}, 1, 7, 200},
        FormulaCase{
            "DifferentSizesAndOffsets", {-150, -40, 830, 380}, {{0, 0, 480, 300}, {480, -40, 200, 120}, {-150, 250, 150, 90}}, 0, 7, 200}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
