/*
 * Pins down which texts StrToInt accepts and which raise EConvertError. One table pairs each text
 * with its value, the other lists refused texts, whose message must quote the text unchanged.
 */
#include "framework/IntConvert.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

struct Good {
    const char* text;
    int value;
};

class StrToIntGood : public ::testing::TestWithParam<Good> {};

TEST_P(StrToIntGood, Converts) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

// Hexadecimal digits fill all 32 bits, so $FFFFFFFF is -1, while decimal 2147483648 is refused.
// The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntGood,
                         ::testing::Values(Good{"0", 0}, Good{"7", 7}, Good{"+3", 3}, Good{"-1", -1}, Good{"007", 7}, Good{" 3", 3},
                                           Good{"   -12", -12}, Good{"2147483647", 2147483647}, Good{"-2147483648", -2147483647 - 1},
                                           Good{"$1F", 31}, Good{"x1f", 31}, Good{"X1F", 31}, Good{"0x10", 16}, Good{"0X10", 16},
                                           Good{" $a", 10}, Good{"$7FFFFFFF", 2147483647}, Good{"$FFFFFFFF", -1},
                                           Good{"$80000000", -2147483647 - 1}, Good{"$000000001", 1}));

class StrToIntBad : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntBad, RaisesTheConversionErrorNamingTheText)
{
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "no error for '" << text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' は整数ではありません");
    }
}

// Leading spaces are allowed, but trailing spaces and tabs on either side are not. A hexadecimal
// number takes no sign, and a full-width digit is no digit.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntBad,
                         ::testing::Values("", " ", "3 ", "+", "-", "--1", "+-1", "1.5", "abc", "[SPEED]", "\t3", "3\t", "2147483648",
                                           "-2147483649", "99999999999999999999", "$", "0x", "$100000000", "$G", "-$1", "$ 1", "1e3",
                                           "３"));

} // namespace
} // namespace wipora
