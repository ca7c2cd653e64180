/*
 * Checks that error box texts end in an ASCII full stop, and that an exception leaving a
 * dispatched handler is shown through the platform without reaching the caller.
 */
#include "framework/Dispatch.h"
#include "framework/Exceptions.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyWhenMissing)
{
    EXPECT_EQ(ErrorBoxText("'abc' は整数ではありません"), "'abc' は整数ではありません.");
    EXPECT_EQ(ErrorBoxText("done."), "done.");
    // Only the ASCII full stop counts, so the ideographic one still gets another.
    EXPECT_EQ(ErrorBoxText("終わり。"), "終わり。.");
    EXPECT_EQ(ErrorBoxText(""), ".");
}

TEST(Dispatch, ShowsAnEscapingExceptionAndGoesOn)
{
    testing::FakePlatform platform;
    int ran = 0;
    Dispatch(platform, [&] {
        ++ran;
        throw EConvertError("'x' は整数ではありません");
    });
    Dispatch(platform, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(platform.errors, std::vector<std::string>{"'x' は整数ではありません."});
}

} // namespace
} // namespace wipora
