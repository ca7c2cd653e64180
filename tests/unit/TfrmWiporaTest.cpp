/*
 * Runs the whole saver form against a fake platform, a temporary settings file and scripted random
 * numbers, and compares what it paints, presents and exits with against worked values. SaverForm
 * holds that shared state: its constructor sets a 640 by 400 desktop and made-up pictures, a test
 * may then change screen, pictures or settings, and Create builds the form, so such changes have
 * to come before Create. From there the tests call the handlers directly and look at imgMain,
 * imgBack, the walkers and the recorded window. Parameterized fixtures derived from it repeat this
 * over screens, settings, mouse sequences and monitor layouts.
 */
#include "saver/TfrmWipora.h"
#include "settings/SettingsFile.h"

#include "FakePlatform.h"
#include "PrintRect.h"
#include "ReferenceComposite.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "pixels/Dib.h"
#include "saver/Sheet.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>

namespace wipora {
namespace {

using testing::FakePlatform;

// The settings of a run of our own: the settings file's.
TfrmWipora::SettingsSource FileSettings(FakePlatform& platform)
{
    // The file is read when the form calls this, not when Create passes it in, and the platform is
    // held by reference, so it has to outlive the form.
    return [&platform] { return ReadOption(platform.SettingsPath()); };
}
using testing::FakeSaverWindow;
using testing::ProcessExit;
using testing::ScriptedRandom;

// One mask value for each of the strip's 63 rows, counted from its top. Both ends fade to 0 in
// rows 12 to 51; the top has 255 twice and the bottom once, so a strip wiped upside down would not
// match.
constexpr std::array<int, 63> RagRows{255, 255, 253, 246, 229, 199, 156, 99, 56, 26, 9, 2, 0,  0,  0,  0,   0,   0,   0,   0,   0,
                                      0,   0,   0,   0,   0,   0,   0,   0,  0,  0,  0, 0, 0,  0,  0,  0,   0,   0,   0,   0,   0,
                                      0,   0,   0,   0,   0,   0,   0,   0,  0,  0,  2, 9, 26, 56, 99, 156, 199, 229, 246, 253, 255};

// The product is taken before the shift, so channels 0, 1 and 2 shift by 0, 8 and 16 bits. From
// 0xC86432 channel 1 gives 0x64, which is 100.
int Channel(std::uint32_t pixel, int channel) { return pixel >> 8 * channel & 0xFF; }

// A desktop with no black in it, so every wipe shows.
Surface Desktop(int width, int height)
{
    Surface picture(width, height);
    // The first two channel values stay within 100 to 249 and the third within 180 to 249.
    // Neighbouring pixels differ, so a picture shifted by one pixel shows up as well: (160, 10)
    // gives 110, 110 and 210.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Bgr(100 + x % 150, 100 + y % 150, 180 + (x + y) % 70));
    return picture;
}

// Each cell: solid (alpha 0) in its left 100 columns, where the rag lies; clear (255) in the
// next 100; half (128) in the rest.
Surface AlphaSheet()
{
    Surface sheet(1280, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 1280; ++x) {
            // Taken modulo the cell width of 320, so the pattern repeats in the sheet's four cells
            // across and two down: x 420 is column 100 of the second cell and clear.
            const int column = x % CellWidth;
            const int alpha = column < 100 ? 0 : column < 200 ? 255 : 128;
            sheet.SetPixel(x, y, Bgr(alpha, alpha, alpha));
        }
    return sheet;
}

Surface RagMask()
{
    Surface mask(25, 63);
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 25; ++x) mask.SetPixel(x, y, Bgr(RagRows[y], RagRows[y], RagRows[y]));
    return mask;
}

// The right and bottom edges are exclusive, so a rectangle with no width or height holds no pixel.
bool Inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

bool SamePixels(const Surface& a, const Surface& b)
{
    // Sizes are compared first, since std::equal below reads a's width from b's row without a
    // limit of its own. Two surfaces without pixels count as the same.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    return true;
}

bool AllBlack(const Surface& s) { return SamePixels(s, Surface(s.Width(), s.Height())); }

// Whether every pixel that differs between the two lies in one of the rectangles.
::testing::AssertionResult ChangedOnlyInside(const Surface& before, const Surface& after, const std::vector<Rect>& allowed)
{
    // Walks the second image's size, so both have to be equally large. An empty list allows no
    // change, and a listed pixel may well stay as it was. The first stray pixel is named.
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.Pixel(x, y) != after.Pixel(x, y) &&
                std::none_of(allowed.begin(), allowed.end(), [&](const Rect& r) { return Inside(r, x, y); }))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " changed";
    return ::testing::AssertionSuccess();
}

// GoogleTest builds a new fixture for each test, so nothing carries over. Members are destroyed in
// reverse order of declaration: form goes first, while the platform it uses and the folder are
// still there. Keep form last.
class SaverForm : public ::testing::Test {
protected:
    SaverForm()
    {
        // Just the path is set. Until WriteSettings is called no settings file is written, and the
        // form starts on its defaults.
        platform.settingsPath = folder / "Wipora.ini";
        UseScreen(640, 400);
        platform.pictures["COLOR"] = testing::EncodeDib(testing::NumberedPicture(1280, 360));
        platform.pictures["ALPHA"] = testing::EncodeDib(AlphaSheet());
        platform.pictures["WIPORA"] = testing::EncodeDib(RagMask());
        platform.pictures["PREV"] = testing::EncodeDib(testing::NumberedPicture(152, 112));
    }

    void UseScreen(int width, int height) { platform.screen = Desktop(width, height); }
    Surface Picture(const std::string& name) const { return DecodeDib(platform.pictures.at(name)); }
    void WriteSettings(std::string_view text) { testing::TempFolder::Write(platform.settingsPath, text); }

    // With previewParent 0 this is the full saver, otherwise a preview in that host. The randoms
    // are the answers the scripted generator hands out in turn.
    TfrmWipora& Create(WindowId previewParent = 0, std::deque<int> randoms = {})
    {
        auto generator = std::make_unique<ScriptedRandom>(std::move(randoms));
        // Noted before the move below: the form then owns the generator, so this pointer holds
        // only while that form lives.
        random = generator.get();
        // Runs while the form is being created and notes how far the start has come, which the
        // final counts could not tell.
        random->onSeed = [this] { atSeed = {platform.cursorCount, platform.screenCopies}; };
        form = std::make_unique<TfrmWipora>(platform, previewParent, FileSettings(platform), std::move(generator));
        return *form;
    }

    FakeSaverWindow& Window() { return *platform.saverWindow; }

    // Runs an input handler and reports the exit status it ended the program with, if any.
    static std::optional<int> ExitOf(const std::function<void()>& handler)
    {
        // The fake platform ends the program by throwing ProcessExit, so the test goes on after
        // it. Other exceptions pass through. An empty result never equals 0, so EXPECT_EQ with 0
        // also fails when the handler simply returns.
        try {
            handler();
        } catch (const ProcessExit& exit) {
            return exit.status;
        }
        return std::nullopt;
    }

    testing::TempFolder folder;
    FakePlatform platform;
    ScriptedRandom* random = nullptr;
    struct {
        int cursorCount = 0;
        int screenCopies = 0;
    } atSeed;
    std::unique_ptr<TfrmWipora> form;
};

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
    // The frames are the sheets' cells, the right-facing ones reversed: a left-facing cell is
    // solid in its left 100 columns and clear in the next 100.
    const Surface color = Picture("COLOR");
    for (int frame = 0; frame < FrameCount; ++frame) {
        const Rect cell = CellOf(frame);
        for (int j : {0, 90, 179}) {
            // A frame row is stored as spans that leave out the clear columns 100 to 199.
            // Reversing a 320-wide row turns columns 200 to 319 into 0 to 119 and columns 0 to 99
            // into 220 to 319, so the spans change places as well.
            const auto left = saver.Frames().Row(0, frame, j), right = saver.Frames().Row(1, frame, j);
            ASSERT_EQ(left.size(), 2u);
            ASSERT_EQ(right.size(), 2u);
            EXPECT_EQ((std::array{left[0].x, left[0].length, left[1].x, left[1].length}), (std::array<std::int16_t, 4>{0, 100, 200, 120}));
            EXPECT_EQ((std::array{right[0].x, right[0].length, right[1].x, right[1].length}),
                      (std::array<std::int16_t, 4>{0, 120, 220, 100}));
            for (int i : {0, 77, 99}) {
                EXPECT_EQ(saver.Frames().Pixels().Colour(left[0].offset + i), color.Pixel(cell.x + i, cell.y + j));
                // right[1] mirrors left[0], so sheet column 0 is its last pixel, 99, and column 99
                // its first.
                EXPECT_EQ(saver.Frames().Pixels().Colour(right[1].offset + 99 - i), color.Pixel(cell.x + i, cell.y + j));
            }
        }
    }
    EXPECT_EQ(saver.Character().CharX, 640);
    EXPECT_EQ(saver.Character().CharY, -70);
    EXPECT_EQ(saver.Character().Direction, 0);
    EXPECT_EQ(saver.Character().Frame, 0);
    EXPECT_EQ(Window().bounds, (Rect{0, 0, 640, 400}));
    EXPECT_EQ(Window().image, &saver.imgMain);
    EXPECT_EQ(Window().imagePlacement, (Rect{0, 0, 640, 400}));
    EXPECT_EQ(Window().timerMs, 10);
    EXPECT_TRUE(Window().presented.empty()) << "the first full paint is the window's own";
}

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
    const std::vector<int> asked = GetParam().randoms.empty() ? std::vector<int>{} : std::vector<int>{768};
    EXPECT_EQ(random->asked, asked) << "the random route draws its first row from random(H)";
}

// RandomRouteTop and RandomRouteBottom use the two ends of random(768): 0 − 50 = −50 and 767 − 50
// = 717. The standard route starts at −70. Speed 0 means 100 ms between ticks.
INSTANTIATE_TEST_SUITE_P(Files, SaverSettings,
                         ::testing::Values(SettingsCase{"NoFile", "", {}, 10, -70}, SettingsCase{"Slow", "[SPEED]\r\n0\r\n", {}, 100, -70},
                                           SettingsCase{"Fast", "[SPEED]\r\n1\r\n", {}, 10, -70},
                                           SettingsCase{"RandomRouteTop", "[ACTION]\r\n1\r\n", {0}, 10, -50},
                                           SettingsCase{"RandomRouteBottom", "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n", {767}, 100, 717}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverForm, TheProgramsOwnGeneratorDrawsTheFirstRandomRowInRange)
{
    UseScreen(1024, 768);
    WriteSettings("[ACTION]\r\n1\r\n");
    // Create passes a scripted generator, so the form is built directly to get its own. Being
    // local, it is gone before the fixture's platform is.
    const TfrmWipora saver(platform, 0, FileSettings(platform));
    EXPECT_GE(saver.Character().CharY, -50);
    EXPECT_LE(saver.Character().CharY, 717);
}

struct MouseEvent {
    bool overImage;
    int x, y;
};

struct MouseCase {
    const char* name;
    std::vector<MouseEvent> events;
    int endsAt; // index of the event that ends the program; −1 none
};

std::ostream& operator<<(std::ostream& out, const MouseCase& c) { return out << c.name; }

class MouseRule : public SaverForm, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseRule, EndsOnAStepOfExactlyTwo)
{
    TfrmWipora& saver = Create();
    const auto& events = GetParam().events;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const MouseEvent e = events[i];
        const auto exit = ExitOf([&] { e.overImage ? saver.imgMainMouseMove(e.x, e.y) : saver.FormMouseMove(e.x, e.y); });
        if (i == GetParam().endsAt) {
            EXPECT_EQ(exit, 0) << "event " << i << " ends the program with 0";
            return;
        }
        ASSERT_FALSE(exit) << "event " << i << " must not end the program";
    }
    // Reached when no event ended the program, which is right only for −1; an index past the list
    // fails here.
    EXPECT_EQ(GetParam().endsAt, -1);
}

// TwoRight to TwoUp step by 2 on one axis, in both signs. OtherStepsGoOn has steps of 3 and 7, a
// large jump, and (0, 0) to (1, 1), where 1 and 1 are not added up to 2.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseRule,
    ::testing::Values(MouseCase{"TwoRight", {{true, 100, 300}, {true, 102, 300}}, 1},
                      MouseCase{"TwoLeft", {{true, 100, 300}, {true, 98, 300}}, 1},
                      MouseCase{"TwoDown", {{true, 50, 100}, {true, 50, 102}}, 1}, MouseCase{"TwoUp", {{true, 50, 100}, {true, 50, 98}}, 1},
                      // 100, 101, 104 goes on remembering 104: two more from there ends.
                      MouseCase{"OneThenThreeRemembers", {{true, 100, 300}, {true, 101, 300}, {true, 104, 300}, {true, 106, 300}}, 3},
                      MouseCase{"OtherStepsGoOn", {{true, 100, 100}, {true, 103, 100}, {true, 110, 100}, {true, 0, 0}, {true, 1, 1}}, -1},
                      // The first event only records, even where it lies 2 from the "none yet" mark −1.
                      MouseCase{"FirstOnlyRecords", {{true, 1, 1}}, -1},
                      MouseCase{"FirstRecordsThenTwoEnds", {{true, 1, 1}, {true, 3, 1}}, 1},
                      MouseCase{"FormAndImageShareTheMark", {{false, 100, 100}, {true, 102, 100}}, 1},
                      MouseCase{"OverTheFormToo", {{false, 100, 100}, {false, 100, 102}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverForm, AnyKeyOrClickEndsWithZero)
{
    TfrmWipora& saver = Create();
    const std::vector<std::function<void()>> inputs{
        [&] { saver.FormKeyDown(0x10); }, // Shift alone
        [&] { saver.FormKeyDown(0x12); }, // Alt alone
        [&] { saver.FormKeyDown(' '); },  [&] { saver.FormClick(); }, [&] { saver.imgMainClick(); },
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(ExitOf(inputs[i]), 0) << "input " << i;
}

TEST_F(SaverForm, DestroyingShowsTheCursorAgain)
{
    TfrmWipora& saver = Create();
    saver.FormDestroy();
    // Creation left the count at −1, so one show request brings it back to 0.
    EXPECT_EQ(platform.cursorCount, 0);
}

// The settings here would stop a full saver with an error. A preview leaves them, the cursor, the
// generator and the screen copy alone and draws its picture into imgMain during creation.
TEST_F(SaverForm, PreviewShowsThePictureAndIgnoresEverything)
{
    WriteSettings("[POWER]\r\nabc\r\n"); // not read: no error
    TfrmWipora& preview = Create(5);
    EXPECT_EQ(Window().params.parent, 5);
    EXPECT_TRUE(Window().params.child);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(platform.cursorCount, 0);
    EXPECT_EQ(platform.screenCopies, 0);
    EXPECT_TRUE(random->seeds.empty());
    EXPECT_EQ(Window().timerMs, 0);
    EXPECT_EQ(Window().bounds, (Rect{0, 0, 400, 300})) << "the launch code sizes it to the host";
    ASSERT_EQ(Window().image, &preview.imgMain);
    EXPECT_EQ(preview.imgMain.Bounds(), (Rect{0, 0, 640, 400}));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(preview.imgMain.Pixel(x, y), x < 152 && y < 112 ? preview.imgPrev.Pixel(x, y) : 0u) << x << ", " << y;
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 0, 152, 112})});

    // Moving from 100 to 102 to 104 gives two steps of exactly 2, the first over the image and the
    // second over the form, so the mouse rule itself is seen to be off.
    const std::vector<std::function<void()>> inputs{
        [&] { preview.FormKeyDown(' '); },
        [&] { preview.FormClick(); },
        [&] { preview.imgMainClick(); },
        [&] { preview.imgMainMouseMove(100, 100); },
        [&] { preview.imgMainMouseMove(102, 100); },
        [&] { preview.FormMouseMove(104, 100); },
        [&] { preview.FormDestroy(); },
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_FALSE(ExitOf(inputs[i])) << "input " << i;
    EXPECT_EQ(platform.cursorCount, 0);
}

TEST_F(SaverForm, PreviewOnAScreenSmallerThanThePicture)
{
    UseScreen(100, 50);
    const TfrmWipora& preview = Create(5);
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 0, 100, 50})});
    EXPECT_EQ(preview.imgMain.Pixel(99, 49), preview.imgPrev.Pixel(99, 49));
}

// The file holds a blank after the 3, which the number reader refuses and quotes in its message.
// Creation stops after the cursor is hidden and before seeding, so no snapshot, timer or screen
// size follows, yet the user must still be able to leave.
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

// A refused copy leaves both images at their initial black, and the walk starts all the same: x
// 640 − 24 = 616, and 180 − 70 = 110 rows show.
TEST_F(SaverForm, ARefusedSnapshotLeavesBlack)
{
    platform.screenCopyWorks = false;
    TfrmWipora& saver = Create();
    EXPECT_EQ(platform.screenCopies, 1);
    EXPECT_TRUE(AllBlack(saver.imgBack()));
    EXPECT_TRUE(AllBlack(saver.imgMain));
    saver.Timer1Timer();
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{616, 0, 24, 110})});
}

// The character steps 24 to the left. After two steps its old place starts at 616 and its new one
// at 592; their union, cut at column 640, is 48 wide.
TEST_F(SaverForm, TheFirstTicksShowTheLeadingEnd)
{
    TfrmWipora& saver = Create();
    saver.Timer1Timer();
    EXPECT_EQ(saver.Character().CharX, 616);
    EXPECT_EQ(saver.Character().Frame, 1);
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{616, 0, 24, 110})}) << "the old place is off the screen";
    Window().presented.clear();
    saver.Timer1Timer();
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{592, 0, 48, 110})}) << "old and new place as one";
}

struct ScreenCase {
    const char* name;
    int width, height, ticks;
};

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
        const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
        Window().presented.clear();
        saver.Timer1Timer();
        const auto& presented = Window().presented;
        ASSERT_LE(presented.size(), 2u);
        for (const Rect& r : presented) {
            EXPECT_FALSE(r.Empty());
            EXPECT_EQ(Intersection(r, saver.imgMain.Bounds()), r) << "inside the screen";
            // The joined rectangle of two places one 24-pixel step apart is 320 + 24 = 344 wide.
            EXPECT_LE(r.w, CellWidth + 24);
            EXPECT_LE(r.h, CellHeight);
        }
        if (presented.size() == 2) {
            EXPECT_TRUE(Intersection(presented[0], presented[1]).Empty());
        }
        ASSERT_TRUE(ChangedOnlyInside(mainBefore, saver.imgMain, presented));
        const Walker& at = saver.Character();
        // Worked from the place after the tick, as the wipe belongs to the new drawing. The rag is
        // 50 into a left-facing cell and 245 into a right-facing one. After the first tick on the
        // small screen it starts at 616 + 50 = 666, off the screen, so imgBack must not change
        // yet.
        const Rect strip{at.CharX + (at.Direction == 0 ? 50 : 245), at.CharY + 58, 24, 63};
        ASSERT_TRUE(ChangedOnlyInside(backBefore, saver.imgBack(), {strip}));
    }
}

// Crossing 640 columns plus the cell's 320 in steps of 24 takes about 40 ticks, so 200 ticks
// include several turns. Huge stops at 3; each tick there copies and compares two images of more
// than 8 million pixels.
INSTANTIATE_TEST_SUITE_P(Screens, SaverTicks,
                         ::testing::Values(ScreenCase{"Small", 640, 400, 200}, ScreenCase{"SmallerThanACell", 100, 50, 120},
                                           ScreenCase{"OnePixel", 1, 1, 120}, ScreenCase{"NoPixels", 0, 0, 50},
                                           ScreenCase{"Huge", 3840, 2160, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverForm, ARectangleWhollyOffTheScreenChangesNothing)
{
    TfrmWipora& saver = Create();
    const struct {
        int x, y;
    } places[] = {{-320, 0}, {640, 0}, {0, -180}, {0, 400}, {-320, -180}, {700, 500}};
    for (const auto& place : places)
        for (int direction : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y << " direction " << direction);
            const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
            Window().presented.clear();
            saver.DeleteCharacter(place.x, place.y);
            saver.PutCharacter(place.x, place.y, direction, 3);
            EXPECT_TRUE(SamePixels(saver.imgMain, mainBefore));
            EXPECT_TRUE(SamePixels(saver.imgBack(), backBefore));
            EXPECT_TRUE(Window().presented.empty());
        }
}

TEST_F(SaverForm, ARectanglePartlyOffTheScreenChangesOnlyItsInside)
{
    TfrmWipora& saver = Create();
    const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
    saver.PutCharacter(-60, 300, 0, 2);
    // 60 columns are lost on the left and 300 + 180 − 400 = 80 rows at the bottom, so 260 by 100
    // are presented.
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 300, 260, 100})});
    EXPECT_TRUE(ChangedOnlyInside(mainBefore, saver.imgMain, {{0, 300, 260, 100}}));
    // The strip at (−10, 358) keeps its 14 columns and 42 rows on the screen.
    EXPECT_TRUE(ChangedOnlyInside(backBefore, saver.imgBack(), {{0, 358, 14, 42}}));
    // The far corner of the clipped strip: column −10 + 23 = 13 and row 399 − 358 = 41, where the
    // mask is 0. The wipe has to reach it.
    EXPECT_NE(saver.imgBack().Pixel(13, 399), backBefore.Pixel(13, 399));
}

// direction is 0 for left-facing and 1 for right-facing; power goes into the settings file under
// [POWER].
struct DrawCase {
    int direction, frame, power;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c)
{
    return out << "direction " << c.direction << " frame " << c.frame << " power " << c.power;
}

class Drawing : public SaverForm, public ::testing::WithParamInterface<DrawCase> {};

// The strip and the frame, pixel by pixel, against the plain formulas; the right-facing frame
// is read from the left-facing sheet, reversed, so the mirroring is checked on the way.
TEST_P(Drawing, WipesTheStripAndBlendsTheFrame)
{
    const DrawCase& c = GetParam();
    WriteSettings("[POWER]\r\n" + std::to_string(c.power) + "\r\n");
    TfrmWipora& saver = Create();
    const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
    constexpr int x = 40, y = 30;
    saver.PutCharacter(x, y, c.direction, c.frame);

    const Rect strip{x + (c.direction == 0 ? 50 : 245), y + 58, 24, 63};
    // Checked against the wipe formula first; the blend check below then uses it as its
    // background. That order matters, since the frame is laid over the strip as wiped, not over
    // backBefore.
    const Surface back = saver.imgBack();
    for (int py = 0; py < 400; ++py)
        for (int px = 0; px < 640; ++px) {
            const std::uint32_t before = backBefore.Pixel(px, py), now = back.Pixel(px, py);
            for (int channel = 0; channel < 3; ++channel) {
                const int expected = Inside(strip, px, py)
                                         ? testing::ReferenceWipe(Channel(before, channel), RagRows[py - strip.y], c.power)
                                         : Channel(before, channel);
                ASSERT_EQ(Channel(now, channel), expected) << "imgBack " << px << ", " << py;
            }
        }

    const Rect cell = CellOf(c.frame);
    const Surface color = Picture("COLOR"), alphas = Picture("ALPHA");
    for (int py = 0; py < 400; ++py)
        for (int px = 0; px < 640; ++px) {
            const std::uint32_t now = saver.imgMain.Pixel(px, py);
            if (!Inside({x, y, CellWidth, CellHeight}, px, py)) {
                ASSERT_EQ(now, mainBefore.Pixel(px, py)) << "imgMain " << px << ", " << py;
                continue;
            }
            const int i = px - x, j = py - y;
            // For direction 1 cell column 0 reads sheet column 319 of that cell, and column 319
            // reads 0.
            const int sheetX = cell.x + (c.direction == 0 ? i : CellWidth - 1 - i);
            const std::uint32_t colour = color.Pixel(sheetX, cell.y + j);
            const int alpha = Channel(alphas.Pixel(sheetX, cell.y + j), 0);
            for (int channel = 0; channel < 3; ++channel)
                ASSERT_EQ(Channel(now, channel),
                          testing::ReferenceBlend(Channel(colour, channel), Channel(back.Pixel(px, py), channel), alpha))
                    << "imgMain " << px << ", " << py;
        }
}

INSTANTIATE_TEST_SUITE_P(Frames, Drawing, ::testing::Values(DrawCase{0, 5, 7}, DrawCase{1, 2, 10}, DrawCase{0, 7, 0}, DrawCase{1, 0, 3}));

// The committed pictures, as the program carries them.
std::vector<std::uint8_t> AssetBitmap(const std::string& name)
{
    // Binary mode matters on Windows, where text mode would turn CR LF pairs within the pixels
    // into LF.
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
    platform.screen = Desktop(c.screen.w, c.screen.h);
    platform.screenOrigin = {c.screen.x, c.screen.y};
    platform.monitors = c.monitors.empty() ? std::vector<Rect>{c.screen} : c.monitors;
    for (const auto& [resource, file] : {std::pair{"COLOR", "color.bmp"}, {"ALPHA", "alpha.bmp"}, {"WIPORA", "wipora.bmp"}})
        platform.pictures[resource] = AssetBitmap(file);
    WriteSettings("[ACTION]\r\n" + std::to_string(c.action) + "\r\n[POWER]\r\n" + std::to_string(c.power) + "\r\n");
    std::mt19937 engine(5);
    std::deque<int> rows;
    // The max keeps the remainder defined for the screen without rows. The 200 answers are laid in
    // ahead for the draws of the whole run.
    for (int i = 0; i < 200; ++i) rows.push_back(static_cast<int>(engine() % std::max(1, c.screen.h)));
    TfrmWipora& saver = Create(0, rows);

    const Surface color = Picture("COLOR"), alpha = Picture("ALPHA"), mask = Picture("WIPORA");
    const testing::ReferencePictures pictures{color, alpha, mask, c.power};
    // Copied from the saver just once. After that the formulas alone carry them on, so a
    // difference in one tick cannot be hidden by a later copy.
    Surface main = saver.imgMain, back = saver.imgBack();
    for (int tick = 0; tick < c.ticks; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        // The tick moves the walkers, and the formulas need the old places to restore.
        std::vector<Walker> before;
        for (const auto& stage : saver.WalkAreas()) before.push_back(stage.walker);
        saver.Timer1Timer();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& stage = saver.WalkAreas()[i];
            const Walker& at = stage.walker;
            // Restoring comes before drawing. Old and new place can overlap, 24 pixels apart, so
            // restoring afterwards would rub out part of the new frame. The views make the
            // coordinates count from the area's own corner, as the walkers' do.
            testing::ReferenceDeleteCharacter(ConstSurfaceView(back, stage.area), SurfaceView(main, stage.area), before[i].CharX,
                                              before[i].CharY);
            testing::ReferencePutCharacter(SurfaceView(back, stage.area), SurfaceView(main, stage.area), pictures, at.CharX, at.CharY,
                                           at.Direction, at.Frame);
        }
        ASSERT_TRUE(SamePixels(saver.imgBack(), back));
        ASSERT_TRUE(SamePixels(saver.imgMain, main));
    }
}

// The powers include 0 and 10, and both routes appear. Among the screens are one without pixels,
// one of a single pixel, one smaller than the cell, and two layouts with several monitors.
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

// stages are the monitors shifted by the screen's corner, with overlapping ones joined. With the
// screen at (−150, −40), a monitor at (480, −40) becomes a stage at (630, 0).
struct MonitorsCase {
    const char* name;
    std::vector<Rect> monitors; // in screen coordinates, the primary first
    Rect screen;                // what the window and the snapshot cover
    std::vector<Rect> stages;   // the characters' areas, in imgMain's coordinates
};

std::ostream& operator<<(std::ostream& out, const MonitorsCase& c) { return out << c.name; }

// Whether every pixel that differs between the two lies in one of the rectangles, and each
// rectangle inside one of the areas.
::testing::AssertionResult WithinAreas(const std::vector<Rect>& rectangles, const std::vector<TfrmWipora::WalkArea>& stages)
{
    // The intersection equals r just when r lies wholly inside that one area; a rectangle across
    // two neighbouring areas fails, even if together they cover it.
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
        // The base constructor has already set a 640 by 400 screen; this replaces it before Create
        // runs. GoogleTest sets the parameter before it builds the fixture, so GetParam works
        // here.
        platform.monitors = GetParam().monitors;
        platform.screen = Desktop(GetParam().screen.w, GetParam().screen.h);
        platform.screenOrigin = {GetParam().screen.x, GetParam().screen.y};
    }

    // The saver on a lone monitor showing the given part of the desktop.
    std::unique_ptr<TfrmWipora> AloneOn(const Rect& area, FakePlatform& alone) const
    {
        // The form goes on using alone, so the caller has to keep it alive and in place. The
        // scripted generator gets no answers, which suits the standard route.
        alone.settingsPath = platform.settingsPath;
        alone.pictures = platform.pictures;
        alone.screen = Crop(platform.screen, area);
        return std::make_unique<TfrmWipora>(alone, 0, FileSettings(alone), std::make_unique<ScriptedRandom>());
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
        // CharX counts from the area's own left edge, so it is compared with area.w and not with
        // area.x + area.w.
        EXPECT_EQ(stage.walker.CharX, stage.area.w) << "stage " << i << " starts beyond its own right edge";
        EXPECT_EQ(stage.walker.CharY, -70) << "stage " << i;
        EXPECT_EQ(stage.walker.Direction, 0) << "stage " << i;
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
        // For the area {480, 0, 320, 200} the cell at (296, −70) is cut to {296, 0, 24, 110} and
        // lands at {776, 0, 24, 110} in imgMain. A 100 by 50 area cuts the height to 50.
        const Rect inArea = Intersection({area.w - 24, -70, CellWidth, CellHeight}, {0, 0, area.w, area.h});
        expected.push_back({area.x + inArea.x, area.y + inArea.y, inArea.w, inArea.h});
    }
    EXPECT_EQ(Window().presented, expected);
}

// Over passes and turns, each character draws only inside its area, and exactly what the saver
// draws on a lone monitor of that size over the same part of the desktop; outside the areas
// nothing changes.
TEST_P(SaverMonitors, EachCharacterWalksItsAreaAsALoneScreenAndNothingElseChanges)
{
    TfrmWipora& saver = Create();
    const auto& stages = saver.WalkAreas();
    // Sized up front and declared before lone: the forms refer to these platforms, which therefore
    // must not move in memory and must outlive the forms.
    std::vector<FakePlatform> lonePlatforms(stages.size());
    std::vector<std::unique_ptr<TfrmWipora>> lone;
    for (std::size_t i = 0; i < stages.size(); ++i) lone.push_back(AloneOn(stages[i].area, lonePlatforms[i]));

    for (int tick = 0; tick < 160; ++tick) {
        SCOPED_TRACE(::testing::Message() << "tick " << tick);
        const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
        Window().presented.clear();
        saver.Timer1Timer();
        // The lone savers step in time with the large one, so equal numbers of ticks lie behind
        // the images compared at the end.
        for (auto& form : lone) form->Timer1Timer();
        ASSERT_TRUE(WithinAreas(Window().presented, stages));
        ASSERT_TRUE(ChangedOnlyInside(mainBefore, saver.imgMain, Window().presented));
        std::vector<Rect> strips;
        for (const auto& stage : stages) {
            const Walker& at = stage.walker;
            const Rect strip{stage.area.x + at.CharX + (at.Direction == 0 ? 50 : 245), stage.area.y + at.CharY + 58, 24, 63};
            // Cut to the area, so a wipe running over into a neighbour's area counts as a failure.
            strips.push_back(Intersection(strip, stage.area));
        }
        ASSERT_TRUE(ChangedOnlyInside(backBefore, saver.imgBack(), strips));
    }
    // imgBack gathers the wipes of the whole run, so one comparison at the end takes in the
    // earlier ticks too.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "stage " << i);
        EXPECT_TRUE(SamePixels(Crop(saver.imgMain, stages[i].area), lone[i]->imgMain));
        EXPECT_TRUE(SamePixels(Crop(saver.imgBack(), stages[i].area), lone[i]->imgBack()));
    }
}

TEST_P(SaverMonitors, TheRandomRouteDrawsTheFirstRowsInTheOrderOfTheMonitors)
{
    WriteSettings("[ACTION]\r\n1\r\n");
    // Three answers suffice, as no layout has more than three areas. The bound asked for is each
    // area's own height, so the order of the heights gives the order of the draws.
    Create(0, {7, 3, 5});
    std::vector<int> heights;
    for (const Rect& area : GetParam().stages) heights.push_back(area.h);
    EXPECT_EQ(random->asked, heights);
}

// SideBySide shares just the edge at column 480 and keeps two areas. EnclosedAndPartlyOverlapping
// joins its three: the second lies within the first, and the third overlaps the first in columns
// 400 to 479, giving a bounding area of 720 by 340. Mirrored monitors give one area, so one
// character.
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
