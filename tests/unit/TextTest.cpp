/*
 * Checks how text is made fit for showing: whether bytes are valid UTF-8, how invalid ones are
 * escaped, and how long messages are cut for a box or for one line of a log. Each group is a table
 * of inputs with the exact expected output. Both cutting functions get the same huge message, and
 * they keep the same number of characters from its start and end.
 */
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace wipora {
namespace {

struct Utf8Case {
    std::string bytes;
    bool valid;
    std::string escaped;
};

class Utf8Text : public ::testing::TestWithParam<Utf8Case> {};

// Valid text must pass through unchanged. In an invalid sequence each byte is escaped by itself,
// so E0 80 AF becomes three escapes, not one for the lead byte.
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

// The string constructor repeats a single char, which cannot hold a character of several bytes
// such as ワ.
std::string Repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

struct BoxCase {
    const char* name;
    std::string text;
    std::string shown;
};

class BoxTextShape : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxTextShape, KeepsShortTextsAndCapsAndBreaksTheRest) { EXPECT_EQ(BoxText(GetParam().text), GetParam().shown); }

// 64 characters is the longest run without a space or line end that a box leaves whole.
const std::string Ones64 = std::string(64, '1');
// The conversion error of a 1 MB line: 1000014 characters with its quotes and its words.
const std::string HugeLine = "'" + std::string(1000000, '1') + "' は整数ではありません.";

// Up to 320 characters are kept, as 5 * 64 shows. One more leaves the first 192 and the last 48,
// with the full count between them: 46 x, a space and y make those 48. Breaking counts the run,
// not the line, so "a " may stand before 64 digits. 150 digits split into 64, 64 and 22.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoxTextShape,
    ::testing::Values(BoxCase{"Short", "'x' は整数ではありません.", "'x' は整数ではありません."}, BoxCase{"Empty", "", ""},
                      BoxCase{"RunOfALine", Ones64 + " " + Ones64 + "\n" + Ones64, Ones64 + " " + Ones64 + "\n" + Ones64},
                      BoxCase{"RunOneLonger", Ones64 + "2", Ones64 + "\n2"},
                      BoxCase{"RunOfThreeLines", "a " + std::string(150, '3'),
                              "a " + std::string(64, '3') + "\n" + std::string(64, '3') + "\n" + std::string(22, '3')},
                      // Characters, not bytes: a Japanese character is three bytes, a stray byte one.
                      BoxCase{"RunOfJapanese", Repeated("ワ", 65), Repeated("ワ", 64) + "\nワ"},
                      BoxCase{"RunOfStrayBytes", std::string(65, '\xFF'), std::string(64, '\xFF') + "\n\xFF"},
                      BoxCase{"AtTheLimit", Repeated(std::string(63, 'x') + " ", 5), Repeated(std::string(63, 'x') + " ", 5)},
                      BoxCase{"PastTheLimit", Repeated(std::string(63, 'x') + " ", 5) + "y",
                              Repeated(std::string(63, 'x') + " ", 3) + "\n…（全 321 文字）…\n" + std::string(46, 'x') + " y"},
                      BoxCase{"HugeLine", HugeLine,
                              "'" + std::string(63, '1') + "\n" + Ones64 + "\n" + Ones64 + "\n…（全 1000014 文字）…\n" +
                                  std::string(35, '1') + "' は整数ではありません."}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a box, a log line must hold no line end, so its texts are changed even when they are
// short.
struct LogCase {
    const char* name;
    std::string text;
    std::string line;
};

class LogLineShape : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogLineShape, IsOneLineCappedAsABoxIs) { EXPECT_EQ(LogLine(GetParam().text), GetParam().line); }

// Each line-end character becomes one space, so "\r\n" gives two. Other control characters, 7F
// included, are escaped like stray bytes. The huge line keeps 1 + 191 = 192 characters in front
// and 35 + 13 = 48 behind, and its long runs are not broken.
INSTANTIATE_TEST_SUITE_P(Texts, LogLineShape,
                         ::testing::Values(LogCase{"Short", "'x' は整数ではありません.", "'x' は整数ではありません."},
                                           LogCase{"LineEnds", "one\ntwo\r\nthree", "one two  three"},
                                           LogCase{"ControlsAndStrayBytes", "'\x1B]0;owned\x07\x7F\xFF'", "'\\x1B]0;owned\\x07\\x7F\\xFF'"},
                                           LogCase{"HugeLine", HugeLine,
                                                   "'" + std::string(191, '1') + " … (1000014 characters) … " + std::string(35, '1') +
                                                       "' は整数ではありません."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wipora
