/*
 * Checks that SplitLines ends a line at CR LF, a lone CR or a lone LF, and stops at a zero byte.
 */
#include "framework/LineList.h"

#include <gtest/gtest.h>

#include <string>

namespace wipora {
namespace {

struct Case {
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitLinesCase : public ::testing::TestWithParam<Case> {};

TEST_P(SplitLinesCase, GivesTheLines)
{
    const auto views = SplitLines(GetParam().bytes);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), GetParam().lines);
}

using namespace std::string_literals;
// A line end closes a line and does not open another: "a\r\n" is one line, "\r\n" one empty line,
// and empty text none. The s suffix keeps the bytes after \0 in the string; a plain literal would
// be cut there.
INSTANTIATE_TEST_SUITE_P(Bytes, SplitLinesCase,
                         ::testing::Values(Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\n", {"a"}}, Case{"a\r\nb\r\n", {"a", "b"}},
                                           Case{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                                           Case{"a\n\rb", {"a", "", "b"}}, // LF CR is two line ends
                                           Case{"a\r\rb", {"a", "", "b"}}, Case{"\r\n", {""}}, Case{"\r\n\r\n", {"", ""}},
                                           Case{"a\r", {"a"}}, Case{"a\n\n", {"a", ""}},
                                           Case{"a\r\nb\0c\r\nd"s, {"a", "b"}}, // a zero byte ends the text
                                           Case{"\0a"s, {}}, Case{" a \r\n", {" a "}}));

} // namespace
} // namespace wipora
