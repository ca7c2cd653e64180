// Drawing one character: PutCharacter wipes the rag's strip into imgBack and blends the frame
// over it into imgMain, DeleteCharacter restores its rectangle, each only on the screen.
#include "ReferenceComposite.h"
#include "SaverForm.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

using testing::ChangedOnlyInside;
using testing::Channel;
using testing::Inside;
using testing::RagRows;
using testing::RagStrip;
using testing::SamePixels;
using testing::SaverForm;

// Except for (700, 500), the places touch the 640 by 400 screen without entering it: a cell 320
// wide at x −320 ends at column −1, and one at 640 starts a column past the last, 639. An
// off-by-one in the clipping would paint, wipe or present something here.
TEST_F(SaverForm, ARectangleWhollyOffTheScreenChangesNothing)
{
    TfrmWipora& saver = Create();
    const struct {
        int x, y;
    } places[] = {{-320, 0}, {640, 0}, {0, -180}, {0, 400}, {-320, -180}, {700, 500}};
    for (const auto& place : places)
        for (const Facing direction : {Facing::Left, Facing::Right}) {
            SCOPED_TRACE(::testing::Message() << place.x << ", " << place.y << " direction " << direction);
            const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
            // Expectations that fail do not end the loop, so the record is emptied for each pair,
            // lest one failure show up again in the next.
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
    saver.PutCharacter(-60, 300, Facing::Left, 2);
    // The cell at (−60, 300) loses 60 of its 320 columns on the left and 80 of its 180 rows at the
    // bottom, which leaves 260 by 100.
    EXPECT_EQ(Window().presented, std::vector<Rect>{(Rect{0, 300, 260, 100})});
    EXPECT_TRUE(ChangedOnlyInside(mainBefore, saver.imgMain, {{0, 300, 260, 100}}));
    // The strip at (−10, 358) keeps its 14 columns and 42 rows on the screen.
    EXPECT_TRUE(ChangedOnlyInside(backBefore, saver.imgBack(), {{0, 358, 14, 42}}));
    // (13, 399) is the strip's last column, −10 + 23, in the last screen row, so the wipe has to
    // reach right up to the clipped edge.
    EXPECT_NE(saver.imgBack().Pixel(13, 399), backBefore.Pixel(13, 399));
}

struct DrawCase {
    Facing direction;
    int frame, power;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c)
{
    return out << c.direction << " frame " << c.frame << " power " << c.power;
}

class Drawing : public SaverForm, public ::testing::WithParamInterface<DrawCase> {};

// The strip and the frame, pixel by pixel, against the plain formulas; the right-facing frame
// is read from the left-facing sheet, reversed, so the mirroring is checked on the way.
TEST_P(Drawing, WipesTheStripAndBlendsTheFrame)
{
    const DrawCase& c = GetParam();
    // The power is read while the form is created, so the file has to be written first.
    WriteSettings("[POWER]\r\n" + std::to_string(c.power) + "\r\n");
    TfrmWipora& saver = Create();
    const Surface mainBefore = saver.imgMain, backBefore = saver.imgBack();
    constexpr int x = 40, y = 30;
    saver.PutCharacter(x, y, c.direction, c.frame);

    const Rect strip = RagStrip(x, y, c.direction);
    // Taken after the call: the frame is blended over the wiped strip, so the expected imgMain
    // below is worked out from this image and not from backBefore.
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
            // A right-facing cell reads the sheet backwards: its column 0 takes column 319 of the
            // left-facing cell, and its column 319 takes column 0.
            const int sheetX = cell.x + (c.direction == Facing::Left ? i : CellWidth - 1 - i);
            const std::uint32_t colour = color.Pixel(sheetX, cell.y + j);
            // The sheet is grey, so one channel gives the alpha for the three.
            const int alpha = Channel(alphas.Pixel(sheetX, cell.y + j), 0);
            for (int channel = 0; channel < 3; ++channel)
                ASSERT_EQ(Channel(now, channel),
                          testing::ReferenceBlend(Channel(colour, channel), Channel(back.Pixel(px, py), channel), alpha))
                    << "imgMain " << px << ", " << py;
        }
}

// Each direction runs with two powers, left-facing with 7 and 0, right-facing with 10 and 3, on
// four different frames.
INSTANTIATE_TEST_SUITE_P(Frames, Drawing,
                         ::testing::Values(DrawCase{Facing::Left, 5, 7}, DrawCase{Facing::Right, 2, 10}, DrawCase{Facing::Left, 7, 0},
                                           DrawCase{Facing::Right, 0, 3}));

} // namespace
} // namespace wipora
