#include "options/OptionDesign.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include <ostream>
#include <tuple>

namespace wipora {
namespace {

struct ScaledRect {
    const char* name;
    Rect designed;
    int dotsPerInch;
    Rect scaled;
};

std::ostream& operator<<(std::ostream& out, const ScaledRect& c) { return out << c.name; }

class DesignAtDotsPerInch : public ::testing::TestWithParam<ScaledRect> {};

TEST_P(DesignAtDotsPerInch, MovesEveryEdgeToItsNearestPixel)
{
    const ScaledRect& c = GetParam();
    const Rect r = AtDotsPerInch(c.designed, c.dotsPerInch);
    EXPECT_EQ(std::tie(r.x, r.y, r.w, r.h), std::tie(c.scaled.x, c.scaled.y, c.scaled.w, c.scaled.h));
}

// Halves round away from zero: 233 × 1.5 = 349.5 becomes 350, −4.5 becomes −5.
INSTANTIATE_TEST_SUITE_P(Rects, DesignAtDotsPerInch,
                         ::testing::Values(ScaledRect{"AsDesigned", {104, 8, 129, 49}, 96, {104, 8, 129, 49}},
                                           ScaledRect{"At125", {104, 8, 129, 49}, 120, {130, 10, 161, 61}},
                                           ScaledRect{"At150", {104, 8, 129, 49}, 144, {156, 12, 194, 74}},
                                           ScaledRect{"At200", {104, 8, 129, 49}, 192, {208, 16, 258, 98}},
                                           ScaledRect{"OddEdgesAt150", {112, 24, 57, 25}, 144, {168, 36, 86, 38}},
                                           ScaledRect{"LeftOfTheOrigin", {-3, -1, 2, 2}, 144, {-5, -2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Controls that meet as designed meet at every resolution: the right edge of one is the left
// edge of the other.
TEST(DesignAtDotsPerInch, KeepsNeighboursTogether)
{
    const Rect left{8, 16, 89, 153}, right{97, 16, 7, 153};
    for (int dotsPerInch : {96, 120, 144, 168, 192, 240}) {
        const Rect a = AtDotsPerInch(left, dotsPerInch), b = AtDotsPerInch(right, dotsPerInch);
        EXPECT_EQ(a.x + a.w, b.x) << dotsPerInch;
    }
}

TEST(DesignAtDotsPerInch, GivesTheFontItsPointSize)
{
    // 9 points: 12 pixels at 96 dots an inch, 18 at 144, 24 at 192.
    for (const auto& [dotsPerInch, pixels] : {std::pair{96, 12}, {120, 15}, {144, 18}, {192, 24}})
        EXPECT_EQ(AtDotsPerInch(DialogFontPixelHeight, dotsPerInch), pixels) << dotsPerInch;
}

// Each control of the design is there once, under its own name, which the backends give their
// native controls and tests look them up by.
TEST(OptionDesign, HasEachControlOnceUnderANameOfItsOwn)
{
    std::set<OptionControl> controls;
    std::set<std::string_view> names;
    for (const ControlDesign& row : OptionDesign) {
        controls.insert(row.control);
        names.insert(row.name);
        EXPECT_FALSE(row.name.empty());
    }
    EXPECT_EQ(controls.size(), static_cast<std::size_t>(OptionControlCount));
    EXPECT_EQ(names.size(), OptionDesign.size());
    EXPECT_EQ(DesignOf(OptionControl::SpeedButton3).name, "SpeedButton3");
    EXPECT_EQ(DesignOf(OptionControl::imgAnim).name, "imgAnim");
}

} // namespace
} // namespace wipora
