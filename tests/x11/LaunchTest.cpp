// The native program's switches that show no saver: the settings dialog that Linux lacks for
// now, the password answer, and a run without a display.
#include "Harness.h"

namespace wipora::x11test {
namespace {

constexpr std::string_view NoDialog =
    "Wipora Saver: 設定画面は Linux ではまだ使えません。設定は Wipora.ini で変えてください (the settings dialog is not "
    "available on Linux yet; edit Wipora.ini instead).\n";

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
    SwitchCase{{"/c"}, true, NoDialog},
    SwitchCase{{}, true, NoDialog},
    SwitchCase{{"/c:1234"}, true, NoDialog},
    SwitchCase{{"/a"}, true, "Wipora Saver: このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。\n"},
    SwitchCase{{"/a"}, false, "Wipora Saver: このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。\n"},
    SwitchCase{{"/s"}, false, "Wipora Saver: ディスプレイが指定されていません (DISPLAY is not set).\n"}));

} // namespace
} // namespace wipora::x11test
