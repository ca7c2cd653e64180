// The saver over several monitors: one snapshot of them all, and on each monitor (or group of
// overlapping ones) a character of its own that walks it as a lone screen.
#include "SaverForm.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

using testing::ChangedOnlyInside;
using testing::CopyRectangles;
using testing::FakePlatform;
using testing::RagStrip;
using testing::SamePixels;
using testing::SaverForm;

struct MonitorsCase {
    const char* name;
    std::vector<Rect> monitors; // in screen coordinates, the primary first
    Rect screen;                // what the window and the snapshot cover
    std::vector<Rect> stages;   // the characters' areas, in imgMain's coordinates
};

std::ostream& operator<<(std::ostream& out, const MonitorsCase& c) { return out << c.name; }

// Whether each rectangle lies inside one of the areas.
::testing::AssertionResult WithinAreas(const std::vector<Rect>& rectangles, const std::vector<TfrmWipora::WalkArea>& stages)
{
    for (const Rect& r : rectangles)
        if (std::none_of(stages.begin(), stages.end(), [&](const auto& stage) { return Intersection(r, stage.area) == r; }))
            return ::testing::AssertionFailure() << r.x << ", " << r.y << ", " << r.w << ", " << r.h << " leaves every area";
    return ::testing::AssertionSuccess();
}

class SaverMonitors : public SaverForm, public ::testing::WithParamInterface<MonitorsCase> {
protected:
    // One desktop picture across every monitor, its corner at the screen's.
    SaverMonitors()
    {
        platform.monitors = GetParam().monitors;
        platform.screen = testing::Desktop(GetParam().screen.w, GetParam().screen.h);
        platform.screenOrigin = {GetParam().screen.x, GetParam().screen.y};
    }

    // The saver on a lone monitor showing the given part of the desktop.
    std::unique_ptr<TfrmWipora> AloneOn(const Rect& area, FakePlatform& alone) const
    {
        alone.settingsPath = platform.settingsPath;
        alone.pictures = platform.pictures;
        alone.screen = Crop(platform.screen, area);
        return std::make_unique<TfrmWipora>(alone, 0, testing::FileSettings(alone), std::make_unique<testing::ScriptedRandom>());
    }

    static Surface Crop(const Surface& picture, const Rect& area)
    {
        Surface part(area.w, area.h);
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x) part.SetPixel(x, y, picture.Pixel(area.x + x, area.y + y));
        return part;
    }
};

TEST_P(SaverMonitors, CoverEveryMonitorWithOneSnapshotAndACharacterEach)
{
    const TfrmWipora& saver = Create();
    const Rect screen = GetParam().screen;
    EXPECT_EQ(platform.copiedAreas, std::vector<Rect>{screen});
    EXPECT_TRUE(SamePixels(saver.imgBack(), platform.screen));
    EXPECT_TRUE(SamePixels(saver.imgMain, platform.screen));
    EXPECT_EQ(Window().bounds, screen);
    EXPECT_EQ(Window().imagePlacement, (Rect{0, 0, screen.w, screen.h}));
    EXPECT_EQ(Window().timerMs, 10) << "one timer for every character";
    ASSERT_EQ(saver.WalkAreas().size(), GetParam().stages.size());
    for (std::size_t i = 0; i < saver.WalkAreas().size(); ++i) {
        const TfrmWipora::WalkArea& stage = saver.WalkAreas()[i];
        EXPECT_EQ(stage.area, GetParam().stages[i]) << "stage " << i;
        EXPECT_EQ(stage.walker.CharX, stage.area.w) << "stage " << i << " starts beyond its own right edge";
        EXPECT_EQ(stage.walker.CharY, -70) << "stage " << i;
        EXPECT_EQ(stage.walker.Direction, Facing::Left) << "stage " << i;
    }
}

// The first tick shows the leading end of every character, each at its own area's right edge,
// in the order of the monitors.
TEST_P(SaverMonitors, TheFirstTickShowsEachCharacterAtItsOwnRightEdge)
{
    TfrmWipora& saver = Create();
    saver.Timer1Timer();
    std::vector<Rect> expected;
    for (const Rect& area : GetParam().stages) {
        const Rect inArea = Intersection({area.w - 24, -70, CellWidth, CellHeight}, {0, 0, area.w, area.h});
        expected.push_back({area.x + inArea.x, area.y + inArea.y, inArea.w, inArea.h});
    }
    EXPECT_EQ(Window().presented, expected);
}

// Over passes and turns, each character draws only inside its area, and exactly what the saver
// draws on a lone monitor of that size over the same part of the desktop; outside the areas
// nothing changes. Each tick is compared with the one before, whose surfaces are kept by
// copying only what the tick may change.
TEST_P(SaverMonitors, EachCharacterWalksItsAreaAsALoneScreenAndNothingElseChanges)
{
    TfrmWipora& saver = Create();
    const auto& stages = saver.WalkAreas();
    std::vector<FakePlatform> lonePlatforms(stages.size());
    std::vector<std::unique_ptr<TfrmWipora>> lone;
    for (std::size_t i = 0; i < stages.size(); ++i) lone.push_back(AloneOn(stages[i].area, lonePlatforms[i]));

    Surface main = saver.imgMain, back = saver.imgBack();
    for (int tick = 0; tick < 160; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        Window().presented.clear();
        saver.Timer1Timer();
        for (auto& form : lone) form->Timer1Timer();
        const std::vector<Rect>& presented = Window().presented;
        ASSERT_TRUE(WithinAreas(presented, stages));
        ASSERT_TRUE(ChangedOnlyInside(main, saver.imgMain, presented));
        std::vector<Rect> strips;
        for (const auto& stage : stages) {
            const Walker& at = stage.walker;
            const Rect strip = RagStrip(stage.area.x + at.CharX, stage.area.y + at.CharY, at.Direction);
            strips.push_back(Intersection(strip, stage.area));
        }
        const Surface backNow = saver.imgBack();
        ASSERT_TRUE(ChangedOnlyInside(back, backNow, strips));
        CopyRectangles(saver.imgMain, main, presented);
        CopyRectangles(backNow, back, strips);
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "stage " << i);
        EXPECT_TRUE(SamePixels(Crop(saver.imgMain, stages[i].area), lone[i]->imgMain));
        EXPECT_TRUE(SamePixels(Crop(saver.imgBack(), stages[i].area), lone[i]->imgBack()));
    }
}

TEST_P(SaverMonitors, TheRandomRouteDrawsTheFirstRowsInTheOrderOfTheMonitors)
{
    WriteSettings("[ACTION]\r\n1\r\n");
    Create(0, {7, 3, 5});
    std::vector<int> heights;
    for (const Rect& area : GetParam().stages) heights.push_back(area.h);
    EXPECT_EQ(random->asked, heights);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SaverMonitors,
    ::testing::Values(
        MonitorsCase{"SideBySide", {{0, 0, 480, 300}, {480, 0, 320, 200}}, {0, 0, 800, 300}, {{0, 0, 480, 300}, {480, 0, 320, 200}}},
        MonitorsCase{
            "OneAboveTheOther", {{0, 0, 480, 300}, {80, -200, 320, 200}}, {0, -200, 480, 500}, {{0, 200, 480, 300}, {80, 0, 320, 200}}},
        MonitorsCase{
            "LeftOfThePrimary", {{0, 0, 480, 300}, {-320, 60, 320, 200}}, {-320, 0, 800, 300}, {{320, 0, 480, 300}, {0, 60, 320, 200}}},
        MonitorsCase{"DifferentSizesAndOffsets",
                     {{0, 0, 480, 300}, {480, -40, 200, 120}, {-150, 250, 150, 90}},
                     {-150, -40, 830, 380},
                     {{150, 40, 480, 300}, {630, 0, 200, 120}, {0, 290, 150, 90}}},
        MonitorsCase{"Mirrored", {{0, 0, 480, 300}, {0, 0, 480, 300}}, {0, 0, 480, 300}, {{0, 0, 480, 300}}},
        MonitorsCase{"EnclosedAndPartlyOverlapping",
                     {{0, 0, 480, 300}, {0, 0, 320, 200}, {400, 100, 320, 240}},
                     {0, 0, 720, 340},
                     {{0, 0, 720, 340}}},
        MonitorsCase{
            "SmallerThanTheCharacter", {{0, 0, 480, 300}, {480, 0, 100, 50}}, {0, 0, 580, 300}, {{0, 0, 480, 300}, {480, 0, 100, 50}}},
        MonitorsCase{"OnePixelBeside", {{0, 0, 480, 300}, {-1, 0, 1, 1}}, {-1, 0, 481, 300}, {{1, 0, 480, 300}, {0, 0, 1, 1}}},
        MonitorsCase{"OneAwayFromTheCorner", {{100, 50, 480, 300}}, {100, 50, 480, 300}, {{0, 0, 480, 300}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
