// The saver on servers of each depth (CMakeLists.txt runs this file on displays of 15, 16, 24
// and 30 bits, where all but 24 have the program convert every pixel it presents, in tiles that
// each wait for the server): a key or a click ends it at once, also after the screen has grown
// under it, which repaints it whole.
#include "../common/ExpectedSettings.h"
#include "Harness.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <regex>

namespace wipora::x11test {
namespace {

struct EndingCase {
    const char* name; // as a test name
    bool screenGrows;
    void (*end)(TestDisplay& display);
};

class ServerDepth : public ::testing::TestWithParam<EndingCase> {
protected:
    void SetUp() override
    {
        // A display asked for with a depth (WxHxDEPTH) has it.
        std::smatch depth;
        const std::string screen = std::getenv("WIPORA_SCREEN") ? std::getenv("WIPORA_SCREEN") : "";
        if (std::regex_match(screen, depth, std::regex(R"(\d+x\d+x(\d+))"))) {
            ASSERT_EQ(DefaultDepth(display_.Get(), DefaultScreen(display_.Get())), std::stoi(depth[1]));
        }
        size_ = {0, 0, display_.Width(), display_.Height()};
    }

    void TearDown() override { display_.ResizeScreen(size_.w, size_.h); }

    TestDisplay display_;
    Rect size_;
};

TEST_P(ServerDepth, EndsTheSaverWithZeroAtOnce)
{
    const EndingCase& c = GetParam();
    display_.ShowPicture(DistinctPicture(size_.w, size_.h), size_);
    if (c.screenGrows) display_.ResizeScreen(size_.w * 3 / 4, size_.h * 3 / 4);
    WiporaProcess program(expected::FileOf(0, 0, 7, 1));
    program.Start({"/s"});
    ASSERT_TRUE(display_.WaitForSaverWindow()) << program.Errors();
    if (c.screenGrows) display_.ResizeScreen(size_.w, size_.h);
    c.end(display_);
    EXPECT_EQ(program.WaitForExit(1s), 0) << c.name;
}

constexpr auto Key = [](TestDisplay& display) { display.PressKey(XK_a); };
constexpr auto Click = [](TestDisplay& display) { display.Click(1); };

INSTANTIATE_TEST_SUITE_P(Endings, ServerDepth,
                         ::testing::Values(EndingCase{"Key", false, Key}, EndingCase{"Click", false, Click},
                                           EndingCase{"KeyAfterTheScreenGrew", true, Key},
                                           EndingCase{"ClickAfterTheScreenGrew", true, Click}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora::x11test
