// The saver's start: the snapshot, the cursor, the generator and the timer as the settings
// choose them, and what a failure at the start leaves.
#include "SaverForm.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

using testing::AllBlack;
using testing::SamePixels;
using testing::SaverForm;

// atSeed holds the counts taken while the generator was being seeded. Together with the final
// counts it proves the order: cursor hidden, generator seeded, screen copied.
TEST_F(SaverForm, CreationTakesTheSnapshotAndStartsTheTimer)
{
    TfrmWipora& saver = Create();

    EXPECT_TRUE(platform.errors.empty());
    EXPECT_FALSE(Window().params.child);
    EXPECT_EQ(platform.cursorCount, -1) << "one hide request";
    EXPECT_EQ(random->seeds.size(), 1u) << "seeded once";
    EXPECT_EQ(atSeed.cursorCount, -1) << "the cursor is hidden before the generator is seeded";
    EXPECT_EQ(atSeed.screenCopies, 0) << "the snapshot comes after the seeding";
    EXPECT_EQ(platform.screenCopies, 1);
    EXPECT_TRUE(SamePixels(saver.imgBack(), platform.screen));
    EXPECT_TRUE(SamePixels(saver.imgMain, platform.screen));
    EXPECT_EQ(Window().bounds, (Rect{0, 0, 640, 400}));
    EXPECT_EQ(Window().image, &saver.imgMain);
    EXPECT_EQ(Window().imagePlacement, (Rect{0, 0, 640, 400}));
    EXPECT_EQ(Window().timerMs, 10);
    EXPECT_TRUE(Window().presented.empty()) << "the first full paint is the window's own";
}

// An empty file text means that no settings file is written, and empty randoms mean a route that
// must not ask the generator.
struct SettingsCase {
    const char* name;
    const char* file;
    std::deque<int> randoms;
    int timerMs;
    int firstRow;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.name; }

class SaverSettings : public SaverForm, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SaverSettings, ChooseTheTimerAndTheFirstRow)
{
    UseScreen(1024, 768);
    if (*GetParam().file) WriteSettings(GetParam().file);
    const TfrmWipora& saver = Create(0, GetParam().randoms);
    EXPECT_EQ(Window().timerMs, GetParam().timerMs);
    EXPECT_EQ(saver.Character().CharY, GetParam().firstRow);
    // The single request is for the screen height, 768, so the answer can be 0 to 767.
    const std::vector<int> asked = GetParam().randoms.empty() ? std::vector<int>{} : std::vector<int>{768};
    EXPECT_EQ(random->asked, asked) << "the random route draws its first row from random(H)";
}

// On the random route the first row is the drawn number less 50: 0 gives −50 and 767 gives 717.
// Otherwise it is −70 and the generator is not asked. A speed of 0 sets the timer to 100 ms; 1 or
// no setting gives 10 ms.
INSTANTIATE_TEST_SUITE_P(Files, SaverSettings,
                         ::testing::Values(SettingsCase{"NoFile", "", {}, 10, -70}, SettingsCase{"Slow", "[SPEED]\r\n0\r\n", {}, 100, -70},
                                           SettingsCase{"Fast", "[SPEED]\r\n1\r\n", {}, 10, -70},
                                           SettingsCase{"RandomRouteTop", "[ACTION]\r\n1\r\n", {0}, 10, -50},
                                           SettingsCase{"RandomRouteBottom", "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n", {767}, 100, 717}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form is built without Create here, to reach the constructor that brings its own generator.
// Its numbers are not known in advance, so just the range is checked, 0 − 50 to 767 − 50.
TEST_F(SaverForm, TheProgramsOwnGeneratorDrawsTheFirstRandomRowInRange)
{
    UseScreen(1024, 768);
    WriteSettings("[ACTION]\r\n1\r\n");
    const TfrmWipora saver(platform, 0, testing::FileSettings(platform));
    EXPECT_GE(saver.Character().CharY, -50);
    EXPECT_LE(saver.Character().CharY, 717);
}

// The blank after the 3 makes the value malformed. The cursor is hidden by then, but seeding,
// snapshot, sizing and timer do not follow, while the input handlers still work so that the user
// can leave.
TEST_F(SaverForm, MalformedSettingsStopCreationButInputStillEnds)
{
    WriteSettings("[POWER]\r\n3 \r\n");
    TfrmWipora& saver = Create();
    EXPECT_EQ(platform.errors, std::vector<std::string>{"'3 ' は整数ではありません."});
    EXPECT_EQ(platform.cursorCount, -1) << "the cursor stays hidden";
    EXPECT_EQ(platform.screenCopies, 0);
    EXPECT_TRUE(random->seeds.empty());
    EXPECT_EQ(Window().timerMs, 0);
    EXPECT_EQ(Window().bounds, (Rect{0, 0, 400, 300})) << "the window keeps its created size";
    EXPECT_TRUE(AllBlack(saver.imgMain));
    EXPECT_FALSE(ExitOf([&] { saver.imgMainMouseMove(100, 100); })) << "the first move only records";
    EXPECT_EQ(ExitOf([&] { saver.imgMainMouseMove(102, 100); }), 0);
    EXPECT_EQ(ExitOf([&] { saver.FormKeyDown(' '); }), 0);
    EXPECT_EQ(ExitOf([&] { saver.FormClick(); }), 0);
}

TEST_F(SaverForm, ARefusedSnapshotLeavesBlack)
{
    platform.screenCopyWorks = false;
    TfrmWipora& saver = Create();
    EXPECT_EQ(platform.screenCopies, 1);
    EXPECT_TRUE(AllBlack(saver.imgBack()));
    EXPECT_TRUE(AllBlack(saver.imgMain));
    saver.Timer1Timer();
    // Without a snapshot the first tick still runs as usual: the cell moves 24 left to x 616 and,
    // from y −70, shows 110 of its 180 rows.
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{616, 0, 24, 110})});
}

} // namespace
} // namespace wipora
