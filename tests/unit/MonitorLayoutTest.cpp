/*
 * Checks how LayOutMonitors turns a list of monitors into one screen rectangle and the areas in
 * which characters walk. The screen is the box around the monitors that have pixels, and the areas
 * are measured from its top left corner. Monitors that overlap share one area, the box around
 * them, so there can be fewer areas than monitors. Each case gives the monitors in order, the
 * primary first, and both results are compared exactly, including the order of the areas.
 */
#include "saver/MonitorLayout.h"

#include "PrintRect.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

// Rectangles are left, top, width, height. An area is its monitor moved by the screen's corner: a
// monitor at (112, -600) on a screen starting at (0, -600) has its area at (112, 0).
struct LayoutCase {
    const char* name;
    std::vector<Rect> monitors;
    Rect screen;
    std::vector<Rect> areas;
};

// Lets a failing test print the case by its name.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, GiveEachCharacterItsArea)
{
    const MonitorLayout layout = LayOutMonitors(GetParam().monitors);
    EXPECT_EQ(layout.screen, GetParam().screen);
    EXPECT_EQ(layout.areas, GetParam().areas);
}

// Joining repeats until no boxes overlap. In AGrowingBoxTakesInTheNext the first and third make
// {0, 0, 160, 100}, which now overlaps {150, 50, 100, 100}, giving {0, 0, 250, 150}. A joined box
// stands where its earliest monitor stood. Where no monitor has pixels, one empty area remains and
// the screen keeps the first monitor's corner with size zero; an empty list gives no area at all.
INSTANTIATE_TEST_SUITE_P(
    Monitors, Layouts,
    ::testing::Values(
        LayoutCase{"One", {{0, 0, 640, 400}}, {0, 0, 640, 400}, {{0, 0, 640, 400}}},
        LayoutCase{"OneAwayFromTheCorner", {{100, 50, 640, 400}}, {100, 50, 640, 400}, {{0, 0, 640, 400}}},
        LayoutCase{"SideBySide", {{0, 0, 1024, 768}, {1024, 0, 800, 600}}, {0, 0, 1824, 768}, {{0, 0, 1024, 768}, {1024, 0, 800, 600}}},
        LayoutCase{"OneAboveTheOther",
                   {{0, 0, 1024, 768}, {112, -600, 800, 600}},
                   {0, -600, 1024, 1368},
                   {{0, 600, 1024, 768}, {112, 0, 800, 600}}},
        LayoutCase{"LeftOfThePrimary",
                   {{0, 0, 1920, 1080}, {-1280, 56, 1280, 1024}},
                   {-1280, 0, 3200, 1080},
                   {{1280, 0, 1920, 1080}, {0, 56, 1280, 1024}}},
        LayoutCase{"ThreeInARowThePrimaryInTheMiddle",
                   {{0, 0, 640, 400}, {-480, 100, 480, 300}, {640, -20, 320, 180}},
                   {-480, -20, 1440, 420},
                   {{480, 20, 640, 400}, {0, 120, 480, 300}, {1120, 0, 320, 180}}},
        LayoutCase{"Mirrored", {{0, 0, 1024, 768}, {0, 0, 1024, 768}}, {0, 0, 1024, 768}, {{0, 0, 1024, 768}}},
        LayoutCase{"EnclosedAddsNone", {{0, 0, 1920, 1080}, {0, 0, 1024, 768}}, {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}},
        LayoutCase{"AnEnclosedPrimaryStandsFirst",
                   {{100, 100, 800, 600}, {3000, 0, 200, 100}, {0, 0, 1920, 1080}},
                   {0, 0, 3200, 1080},
                   {{0, 0, 1920, 1080}, {3000, 0, 200, 100}}},
        LayoutCase{"PartlyOverlappingWalkTheirBox", {{0, 0, 1024, 768}, {800, 100, 1024, 768}}, {0, 0, 1824, 868}, {{0, 0, 1824, 868}}},
        // The third overlaps the primary; their box takes the primary's place, before the second.
        LayoutCase{"ALaterMonitorJoinsThePrimary",
                   {{0, 0, 100, 100}, {500, 0, 100, 100}, {50, 50, 100, 100}},
                   {0, 0, 600, 150},
                   {{0, 0, 150, 150}, {500, 0, 100, 100}}},
        LayoutCase{
            "OneBridgingTwoJoinsAllThree", {{0, 0, 100, 100}, {300, 0, 100, 100}, {50, 0, 300, 50}}, {0, 0, 400, 100}, {{0, 0, 400, 100}}},
        // The primary and the third make a box that reaches the second, which they then take in.
        LayoutCase{
            "AGrowingBoxTakesInTheNext", {{0, 0, 100, 100}, {150, 50, 100, 100}, {90, 0, 70, 40}}, {0, 0, 250, 150}, {{0, 0, 250, 150}}},
        LayoutCase{
            "TouchingEdgesDoNotOverlap", {{0, 0, 100, 100}, {100, 0, 100, 100}}, {0, 0, 200, 100}, {{0, 0, 100, 100}, {100, 0, 100, 100}}},
        LayoutCase{
            "SmallerThanTheCharacter", {{0, 0, 1024, 768}, {1024, 0, 100, 50}}, {0, 0, 1124, 768}, {{0, 0, 1024, 768}, {1024, 0, 100, 50}}},
        LayoutCase{"OnePixelMonitors", {{0, 0, 1, 1}, {1, 1, 1, 1}}, {0, 0, 2, 2}, {{0, 0, 1, 1}, {1, 1, 1, 1}}},
        LayoutCase{"MonitorsWithoutPixelsWalkNowhere",
                   {{0, 0, 0, 0}, {10, 10, 100, 100}, {50, 50, -20, 30}},
                   {10, 10, 100, 100},
                   {{0, 0, 100, 100}}},
        LayoutCase{"NoPixelsAnywhere", {{0, 0, 0, 0}, {5, 5, 0, 10}}, {0, 0, 0, 0}, {{0, 0, 0, 0}}},
        LayoutCase{"ANegativeSizeIsNone", {{5, 5, -3, -3}}, {5, 5, 0, 0}, {{0, 0, 0, 0}}}, LayoutCase{"NoMonitors", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
