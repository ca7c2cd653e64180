#include "launch/Usage.h"

#include <gtest/gtest.h>

namespace wipora {
namespace {

struct UsageCase {
    std::vector<std::string> args;
    std::string windowVariable;
    bool asked;
};

class UsageAsk : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageAsk, IsTheFirstArgumentLeftInARunOfOurOwn)
{
    const UsageCase& c = GetParam();
    EXPECT_EQ(UsageAsked(ParseHackRun(c.args, c.windowVariable)), c.asked);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageAsk,
                         ::testing::Values(UsageCase{{"--help"}, "", true}, UsageCase{{"-h"}, "", true},
                                           UsageCase{{"--help", "/s"}, "", true},
                                           // The hack options are out before the switch table looks, and so before this.
                                           UsageCase{{"--slow", "--help"}, "", true}, UsageCase{{"--power", "99", "-h"}, "", true},
                                           // Anything else is the switch table's, and opens the dialog: whole and case-sensitive.
                                           UsageCase{{"/c", "--help"}, "", false}, UsageCase{{"--HELP"}, "", false},
                                           UsageCase{{"-H"}, "", false}, UsageCase{{"--help=1"}, "", false},
                                           UsageCase{{"-help"}, "", false}, UsageCase{{"/?"}, "", false}, UsageCase{{}, "", false},
                                           // A host's run is the saver, whatever else its line holds.
                                           UsageCase{{"--root", "--help"}, "", false}, UsageCase{{"--help"}, "0x99", false}));

} // namespace
} // namespace wipora
