// The native program's switches that show no saver: the settings dialog, the password answer,
// and a run without a display.
#include "Harness.h"

namespace wipora::x11test {
namespace {

struct SwitchCase {
    std::vector<std::string> args;
    bool withDisplay;
    std::string_view printed;
};

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, PrintsOneLineAndEndsWithZero)
{
    WiporaProcess program;
    std::vector<std::pair<std::string, std::string>> environment;
    if (!GetParam().withDisplay) environment.emplace_back("DISPLAY", "");
    program.Start(GetParam().args, environment);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Switches, Switch, ::testing::Values(
    SwitchCase{{"/c"}, false, "Wipora Saver: ディスプレイが指定されていません (DISPLAY is not set).\n"},
    SwitchCase{{"/a"}, false, "Wipora Saver: このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。\n"},
    SwitchCase{{"/s"}, false, "Wipora Saver: ディスプレイが指定されていません (DISPLAY is not set).\n"}));

struct WindowCase {
    std::vector<std::string> args;
    std::string_view title;
};

class SwitchWithWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    TestDisplay display_;
};

// With a display the dialog and the password answer are windows of GTK's: each stays until it
// is closed, and the program then ends with 0, having printed nothing.
TEST_P(SwitchWithWindow, ShowsItsWindowUntilItIsClosed)
{
    WiporaProcess program;
    program.Start(GetParam().args);
    const auto window = display_.WaitForTitled(GetParam().title);
    ASSERT_TRUE(window) << "no window titled " << GetParam().title;
    EXPECT_TRUE(program.Running());
    display_.AskToClose(*window);
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchWithWindow, ::testing::Values(
    WindowCase{{"/c"}, "ワイポラの設定"},
    WindowCase{{}, "ワイポラの設定"},
    WindowCase{{"/c:1234"}, "ワイポラの設定"},
    WindowCase{{"/a"}, "Wipora Saver"}));

} // namespace
} // namespace wipora::x11test
