// Start-up as the screen-saver host and the user see it: which window each command line opens,
// the single instance, the answer to the password request and the start-up errors.
#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "Harness.h"

#include <ostream>

namespace wipora::win32test {
namespace {

// Runs the program as a process of its own for each command line and checks from outside which
// window it shows or which code it exits with. Two case tables feed the parameterized tests: one
// pairs arguments with the Face of the window expected, the other with the text an error box must
// quote. Each test waits for its window before reading it, and a box must be dismissed before the
// exit is waited for, because the program stays until then.
struct Face {
    std::wstring_view className;
    std::string_view caption;
};
constexpr Face Dialog{L"TfrmOption", expected::DialogCaption};
constexpr Face Saver{L"TfrmWipora", "frmWipora"};

// The name becomes part of the test's name, so it must be unique within its suite and hold only
// letters and digits.
struct CommandLineCase {
    const char* name;
    std::wstring arguments;
    Face face;
};

// Without this googletest would print a failing case as raw bytes.
std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) { return out << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, OpensItsWindowAndNothingElse)
{
    const CommandLineCase& c = GetParam();
    ScrProcess program;
    program.Start(c.arguments);
    HWND window = WaitForVisibleWindow(program.Id(), c.face.className);
    // Ends the test here, so that the checks below do not work on a null window.
    ASSERT_NE(window, nullptr) << "no " << ::testing::PrintToString(std::wstring(c.face.className)) << " window";
    EXPECT_EQ(WindowText(window), Wide(c.face.caption));
    // Comparing the whole list makes a second visible window fail the test, not just a missing
    // one.
    EXPECT_EQ(VisibleTopLevelWindows(program.Id()), std::vector<HWND>{window});
    EXPECT_TRUE(program.Running());
}

const auto NameOf = [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); };

// Either prefix and either case of S or C is expected to work, and text after the letter is
// ignored. A capital P opens the dialog, unlike the lower-case /p, which the tests below treat as
// a preview request.
INSTANTIATE_TEST_SUITE_P(Switches, CommandLine,
                         ::testing::Values(CommandLineCase{"SlashLowerS", L"/s", Saver}, CommandLineCase{"SlashUpperS", L"/S", Saver},
                                           CommandLineCase{"DashUpperS", L"-S", Saver}, CommandLineCase{"SlashLowerC", L"/c", Dialog},
                                           CommandLineCase{"SlashUpperC", L"/C", Dialog},
                                           CommandLineCase{"SlashUpperPWithHandle", L"/P 5", Dialog},
                                           CommandLineCase{"SwitchWithSuffix", L"/c:1234", Dialog},
                                           CommandLineCase{"NoArgument", L"", Dialog}),
                         NameOf);

// What the system's command-line splitting must survive.
INSTANTIATE_TEST_SUITE_P(OddArguments, CommandLine,
                         ::testing::Values(CommandLineCase{"LongArgument", std::wstring(5000, L'x'), Dialog},
                                           CommandLineCase{"QuotedWithBlanks", L"\"a b\"  \"c \\\" d\"", Dialog},
                                           CommandLineCase{"EmptyQuoted", L"\"\"", Dialog},
                                           CommandLineCase{"QuotedSaverSwitch", L"\"/s\" \"x y\"", Saver}),
                         NameOf);

TEST(SingleInstance, EveryFurtherStartExitsWithOneWhileTheDialogRuns)
{
    ScrProcess first;
    first.Start(L"/c");
    // The first program must be up before the others start, or one of them could become the
    // running instance.
    ASSERT_NE(WaitForVisibleWindow(first.Id(), Dialog.className), nullptr);
    // Gives /p a handle that really exists, so that a preview wrongly started would show up as a
    // child window or a shown host.
    TestWindow host({.visible = false});
    for (const std::wstring& arguments :
         {std::wstring(L"/s"), std::wstring(L"/c"), L"/p " + host.HandleText(), std::wstring(L"/a"), std::wstring()}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        ScrProcess second;
        second.Start(arguments);
        // The code 1 sets a refused start apart from the 0 that the password answer and the
        // preview errors end with.
        EXPECT_EQ(second.WaitForExit(), 1u);
    }
    EXPECT_TRUE(Untouched(host));
    EXPECT_TRUE(first.Running());
}

TEST(PasswordRequest, AnswersInAPlainBoxAndExitsWithZero)
{
    ScrProcess program;
    program.Start(L"/a 123");
    const auto box = WaitForMessageBox(program.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::NoPasswordMessage));
    EXPECT_EQ(box->Caption(), Wide(expected::ProgramTitle));
    // The list must hold OK alone, so a further visible button would fail.
    EXPECT_EQ(box->Buttons(), std::vector<int>{IDOK});
    EXPECT_EQ(box->Icon(), BoxIcon::None);
    EXPECT_EQ(VisibleTopLevelWindows(program.Id()), std::vector<HWND>{box->Handle()});
    EXPECT_TRUE(program.Running()) << "the box must wait to be dismissed";
    box->PressOk();
    EXPECT_EQ(program.WaitForExit(), 0u);
}

struct StartUpErrorCase {
    const char* name;
    std::wstring_view arguments;
    // Empty when /p comes with nothing after it; the box then quotes an empty text.
    std::string_view handle; // as the box quotes it
};

std::ostream& operator<<(std::ostream& out, const StartUpErrorCase& c) { return out << c.name; }

class StartUpError : public ::testing::TestWithParam<StartUpErrorCase> {};

TEST_P(StartUpError, ShowsTheErrorBoxThenExitsWithZero)
{
    ScrProcess program;
    program.Start(GetParam().arguments);
    const auto box = WaitForMessageBox(program.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text(), Wide(expected::NotAnInteger(GetParam().handle)));
    EXPECT_EQ(box->Caption(), Wide(expected::ProgramTitle));
    EXPECT_EQ(box->Icon(), BoxIcon::Error);
    EXPECT_EQ(box->Buttons(), std::vector<int>{IDOK});
    EXPECT_EQ(VisibleTopLevelWindows(program.Id()), std::vector<HWND>{box->Handle()});
    box->PressOk();
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// Letters, nothing at all and a fraction: 1.5 is a number but not an integer, so it is refused
// like abc.
INSTANTIATE_TEST_SUITE_P(PreviewHandle, StartUpError,
                         ::testing::Values(StartUpErrorCase{"NotANumber", L"/p abc", "abc"}, StartUpErrorCase{"Missing", L"/p", ""},
                                           StartUpErrorCase{"DashPFraction", L"-p 1.5", "1.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewWithoutHost, ExitsWithZeroAtOnce)
{
    TestWindow closed({});
    // Taken while the window still exists: Destroy clears the handle, and the text would then be
    // that of a null one, the same as the other case.
    const std::wstring closedHandle = closed.HandleText();
    closed.Destroy();
    for (const std::wstring& arguments : {std::wstring(L"/p 0"), L"/p " + closedHandle}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        ScrProcess program;
        program.Start(arguments);
        // A box would keep the program waiting for an answer, so an exit without one shows that a
        // handle of 0 or of a closed window raises no error.
        EXPECT_EQ(program.WaitForExit(), 0u);
    }
}

} // namespace
} // namespace wipora::win32test
