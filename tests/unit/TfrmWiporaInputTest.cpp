// The saver's input: any key or click ends the program with 0, and so does the mouse rule, a
// step of exactly two pixels; the cursor comes back as the form goes.
#include "SaverForm.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wipora {
namespace {

using testing::SaverForm;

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
    EXPECT_EQ(GetParam().endsAt, -1);
}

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
    EXPECT_EQ(platform.cursorCount, 0);
}

} // namespace
} // namespace wipora
