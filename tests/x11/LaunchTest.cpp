// The native program's switches that show no saver: the settings dialog, the password answer,
// and a run without a display.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "Harness.h"

namespace wipora::x11test {
namespace {

struct SwitchCase {
    std::vector<std::string> args;
    bool withDisplay;
    std::string printed;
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

INSTANTIATE_TEST_SUITE_P(Switches, Switch,
                         ::testing::Values(SwitchCase{{"/c"}, false, Printed("ディスプレイが指定されていません (DISPLAY is not set).")},
                                           SwitchCase{{"/a"}, false, Printed(expected::NoPasswordMessage)},
                                           SwitchCase{{"/s"}, false, Printed("ディスプレイが指定されていません (DISPLAY is not set).")}));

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

INSTANTIATE_TEST_SUITE_P(Switches, SwitchWithWindow,
                         ::testing::Values(WindowCase{{"/c"}, expected::DialogCaption}, WindowCase{{}, expected::DialogCaption},
                                           WindowCase{{"/c:1234"}, expected::DialogCaption}, WindowCase{{"/a"}, expected::ProgramTitle}));

// A box's text with bytes that are not UTF-8 (a hack option's value quoted in its error) shows
// them escaped, without a warning of GTK's or Pango's on stderr.
TEST(SwitchFault, WithBytesThatAreNotUtf8IsShownWithoutAWarning)
{
    TestDisplay display;
    WiporaProcess program;
    program.Start({"--power", "\x83\x8F\xFF"});
    EXPECT_TRUE(display.DismissMessageBox());
    EXPECT_EQ(program.WaitForExit(), 0);
    EXPECT_EQ(program.Errors(), "");
}

} // namespace
} // namespace wipora::x11test
