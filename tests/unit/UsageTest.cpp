#include "launch/Usage.h"

#include "launch/Launch.h"
#include "launch/SystemSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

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

// A spelling one of the tables holds, and whether the parser that reads the table takes it.
struct Spelling {
    std::string text;
    bool taken;
};

std::vector<std::string> DashForms(const NamedOption& option) { return {"-" + std::string(option.name), "--" + std::string(option.name)}; }

std::vector<Spelling> EverySpellingOfTheTables()
{
    std::vector<Spelling> spellings;
    for (const SwitchRow& row : SwitchTable())
        for (std::string_view spelling : row.spellings)
            if (!spelling.empty()) spellings.push_back({std::string(spelling), ModeFor(spelling) == row.mode});
    for (std::string_view spelling : HelpSwitches)
        spellings.push_back({std::string(spelling), UsageAsked(ParseHackRun(std::vector{std::string(spelling)}, ""))});
    for (const NamedOption& option : HackOptionNames())
        for (const std::string& spelling : DashForms(option)) {
            const HackRun run = ParseHackRun(std::vector<std::string>{spelling, "1"}, "");
            spellings.push_back({spelling, std::ranges::find(run.args, spelling) == run.args.end()});
        }
    for (const NamedOption& option : choice::SystemSwitchNames())
        for (const std::string& spelling : DashForms(option))
            spellings.push_back({spelling, choice::TakeSystemSwitch(std::vector{spelling}).forced.has_value()});
    return spellings;
}

// The words of a text, its punctuation left out.
std::set<std::string> WordsOf(const std::string& text)
{
    std::set<std::string> words;
    std::istringstream in(std::regex_replace(text, std::regex("[,|()\\[\\]]"), " "));
    for (std::string word; in >> word;) words.insert(word);
    return words;
}

// The usage's rows: the lines that open with a spelling.
std::string RowsOf(const std::string& usage)
{
    std::string rows;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  -") || line.starts_with("  /")) rows += line + "\n";
    return rows;
}

// The usage is laid out from the tables, so that a row added to one shows in it; its texts that no
// row owns name only what a table takes.
TEST(UsageText, ListsEverySpellingTheTablesTakeAndNamesNoOther)
{
    const std::string usage = UsageText("/home/someone/.config/wipora/Wipora.ini");
    const std::set<std::string> listed = WordsOf(RowsOf(usage));
    std::set<std::string> taken;
    for (const Spelling& spelling : EverySpellingOfTheTables()) {
        EXPECT_TRUE(spelling.taken) << spelling.text << " is in a table, but its parser does not take it";
        EXPECT_TRUE(listed.contains(spelling.text)) << spelling.text << " has no row in\n" << usage;
        taken.insert(spelling.text);
    }
    const std::regex optionLike("--?[A-Za-z][A-Za-z0-9-]*|/[A-Za-z]");
    for (const std::string& word : WordsOf(usage))
        if (std::regex_match(word, optionLike)) {
            EXPECT_TRUE(taken.contains(word)) << word << " is in the usage, but no table takes it";
        }
}

} // namespace
} // namespace wipora
