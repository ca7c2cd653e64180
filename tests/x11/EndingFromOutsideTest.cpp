// The native program when its connection or its window goes from outside: the connection cut by
// another client (as xkill does) under each of its windows, and the dialog's window destroyed
// (as `xdotool windowclose` or a window manager's force close does). Each ends the run with 0,
// the status that tells the hosts no other instance runs.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "Harness.h"

namespace wipora::x11test {
namespace {

struct WindowCase {
    const char* name;
    std::vector<std::string> args;
    // The title of the window the program shows; empty for the saver's.
    std::string_view title;
};

class EndingFromOutside : public ::testing::TestWithParam<WindowCase> {
protected:
    // Starts the program and waits for its window.
    ::Window Shown()
    {
        program_.Start(GetParam().args);
        const auto window = GetParam().title.empty() ? display_.WaitForSaverWindow() : display_.WaitForTitled(GetParam().title);
        EXPECT_TRUE(window) << program_.Errors();
        return window.value_or(0);
    }

    TestDisplay display_;
    WiporaProcess program_;
};

TEST_P(EndingFromOutside, ALostConnectionEndsTheRunWithZero)
{
    const ::Window window = Shown();
    ASSERT_NE(window, 0u);
    XKillClient(display_.Get(), window);
    XSync(display_.Get(), False);
    EXPECT_EQ(program_.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, EndingFromOutside,
                         ::testing::Values(WindowCase{"Dialog", {"/c"}, expected::DialogCaption},
                                           WindowCase{"PasswordBox", {"/a"}, expected::ProgramTitle},
                                           WindowCase{"ErrorBox", {"--power", "x"}, expected::ProgramTitle},
                                           WindowCase{"Saver", {"/s"}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class DestroyedFromOutside : public ::testing::TestWithParam<WindowCase> {};

// The window's X window destroyed by another client (as `xdotool windowclose` or a window
// manager's force close does) ends the run as its close button would.
TEST_P(DestroyedFromOutside, EndsTheRunWithZeroAndNoComplaint)
{
    TestDisplay display;
    WiporaProcess program;
    program.Start(GetParam().args);
    const auto window = display.WaitForTitled(GetParam().title);
    ASSERT_TRUE(window) << program.Errors();
    XDestroyWindow(display.Get(), *window);
    XSync(display.Get(), False);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Errors();
    // GDK's own warning that the window went is all it says: no criticals of a widget drawn
    // or taken down after its window.
    EXPECT_EQ(program.Errors().find("CRITICAL"), std::string::npos) << program.Errors();
}

INSTANTIATE_TEST_SUITE_P(Windows, DestroyedFromOutside,
                         ::testing::Values(WindowCase{"Dialog", {"/c"}, expected::DialogCaption},
                                           WindowCase{"PasswordBox", {"/a"}, expected::ProgramTitle},
                                           WindowCase{"ErrorBox", {"--power", "x"}, expected::ProgramTitle}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora::x11test
