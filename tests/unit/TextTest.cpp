#include "framework/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace wipora {
namespace {

struct Utf8Case {
    std::string bytes;
    bool valid;
    std::string escaped;
};

class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, IsKeptOrEscapedBytewise)
{
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
    EXPECT_EQ(EscapedUtf8(GetParam().bytes), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Text,
                         ::testing::Values(Utf8Case{"", true, ""}, Utf8Case{"[POWER] 7", true, "[POWER] 7"},
                                           Utf8Case{"ワイポラ", true, "ワイポラ"}, Utf8Case{"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
                                           // "ワイ" in Shift-JIS: the lead bytes begin no UTF-8 sequence, and a trail byte that forms
                                           // one with nothing is kept.
                                           Utf8Case{"'\x83\x8F\x83\x43'", false, "'\\x83\\x8F\\x83C'"},
                                           // Overlong forms, a surrogate, past U+10FFFF, a sequence cut short.
                                           Utf8Case{"\xC0\xAF", false, "\\xC0\\xAF"}, Utf8Case{"\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},
                                           Utf8Case{"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},
                                           Utf8Case{"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
                                           Utf8Case{"ok\xE3\x83", false, "ok\\xE3\\x83"}));

} // namespace
} // namespace wipora
