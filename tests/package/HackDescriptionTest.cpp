// The hack's description that the package gives the XScreenSaver settings program
// (data/wipora.xml): well-formed, every command line it can make is one the program takes,
// meaning what its label says, and it offers every value of each setting, with the program's
// defaults: a hosted run takes what the command line leaves out from those.
#include "framework/IntConvert.h"
#include "launch/HackOptions.h"
#include "settings/SaverOptions.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wipora::x11 {
namespace {

using Kind = HackHost::Kind;
using Arguments = std::vector<std::string>;

// What the settings program reads of it: the command's own arguments, each select (its id, and
// each choice by id: its arguments, none for a choice that adds nothing) and each number.
struct Number {
    Arguments arg; // "%" stands for the value
    int low = 0;
    int high = 0;
    int initial = 0;
};

struct Select {
    std::string id;
    std::map<std::string, Arguments> choices;
};

struct Description {
    std::string name;
    Arguments command;
    std::vector<Select> selects;
    std::vector<Number> numbers;
    std::vector<std::string> faults;
};

Arguments Split(const std::string& text)
{
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

std::optional<std::string> Attribute(const gchar** names, const gchar** values, std::string_view wanted)
{
    for (; *names; ++names, ++values)
        if (wanted == *names) return *values;
    return std::nullopt;
}

void StartElement(GMarkupParseContext*, const gchar* element, const gchar** names, const gchar** values, gpointer data, GError**)
{
    auto& description = *static_cast<Description*>(data);
    const std::string_view kind = element;
    const auto attribute = [&](std::string_view wanted) { return Attribute(names, values, wanted); };
    if (kind == "screensaver") description.name = attribute("name").value_or("");
    else if (kind == "command") description.command = Split(attribute("arg").value_or(""));
    else if (kind == "select") description.selects.push_back({attribute("id").value_or(""), {}});
    else if (kind == "option" && !description.selects.empty())
        description.selects.back().choices[attribute("id").value_or("")] = Split(attribute("arg-set").value_or(""));
    else if (kind == "number") {
        // Called from C: nothing may be thrown through it.
        const auto number = [&](std::string_view wanted) { return TryStrToInt(attribute(wanted).value_or("")).value_or(-1); };
        description.numbers.push_back({Split(attribute("arg").value_or("")), number("low"), number("high"), number("default")});
    } else if (kind == "boolean" || kind == "string" || kind == "file")
        description.faults.push_back("a kind of setting the program has none of: " + std::string(kind));
}

Description ReadDescription()
{
    std::ifstream in(WIPORA_HACK_DESCRIPTION, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    Description description;
    GMarkupParser parser{};
    parser.start_element = StartElement;
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags{}, &description, nullptr);
    GError* error = nullptr;
    if (!g_markup_parse_context_parse(context, text.data(), static_cast<gssize>(text.size()), &error) ||
        !g_markup_parse_context_end_parse(context, &error)) {
        description.faults.push_back(error ? error->message : "unreadable");
        g_clear_error(&error);
    }
    g_markup_parse_context_free(context);
    return description;
}

Arguments With(Arguments args, std::string_view value)
{
    for (std::string& arg : args)
        if (const auto mark = arg.find('%'); mark != std::string::npos) arg.replace(mark, 1, value);
    return args;
}

TEST(HackDescription, IsWellFormedAndNamesTheProgram)
{
    const Description description = ReadDescription();
    EXPECT_EQ(description.faults, std::vector<std::string>{});
    EXPECT_EQ(description.name, "wipora");
}

TEST(HackDescription, ItsCommandDrawsOnTheDaemonsWindow)
{
    const HackRun run = ParseHackRun(ReadDescription().command, "");
    EXPECT_EQ(run.host, (HackHost{Kind::VirtualRoot, 0}));
    EXPECT_EQ(run.faults, std::vector<HackFault>{});
    EXPECT_EQ(run.args, Arguments{"/s"});
}

TEST(HackDescription, EachChoiceSetsWhatItsNameSays)
{
    // Each select sets one setting to each of its values; the choice that adds nothing is the
    // program's default, which a hosted run takes where the command line names none.
    struct Setting {
        std::string id;
        int SaverOptions::*field;
        std::map<std::string, int> values; // by choice
    };
    const std::vector<Setting> expected{
        {"route", &SaverOptions::Action, {{"standard", 0}, {"random", 1}}},
        {"speed", &SaverOptions::Speed, {{"fast", 1}, {"slow", 0}}},
    };
    const Description description = ReadDescription();
    ASSERT_EQ(description.selects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Select& select = description.selects[i];
        EXPECT_EQ(select.id, expected[i].id);
        ASSERT_EQ(select.choices.size(), expected[i].values.size()) << select.id;
        for (const auto& [id, args] : select.choices) {
            ASSERT_TRUE(expected[i].values.contains(id)) << id;
            // Alone, so that an option the program did not take would be left over.
            const HackRun run = ParseHackRun(args, "");
            SaverOptions wanted;
            wanted.*expected[i].field = expected[i].values.at(id);
            EXPECT_EQ(run.overrides.AppliedTo(SaverOptions{}), wanted) << id;
            EXPECT_EQ(run.args, Arguments{}) << id;
            EXPECT_EQ(run.faults, std::vector<HackFault>{}) << id;
        }
    }
}

TEST(HackDescription, ThePowerSliderSpansThePowerTheProgramTakes)
{
    const Description description = ReadDescription();
    ASSERT_EQ(description.numbers.size(), 1u);
    const Number& power = description.numbers.front();
    EXPECT_EQ(power.low, PowerField.low);
    EXPECT_EQ(power.high, PowerField.high);
    EXPECT_EQ(power.initial, SaverOptions{}.Power);
    for (int value = power.low; value <= power.high; ++value) {
        const HackRun run = ParseHackRun(With(power.arg, std::to_string(value)), "");
        EXPECT_EQ(run.overrides.Power, value);
        EXPECT_EQ(run.args, Arguments{}) << value;
        EXPECT_EQ(run.faults, std::vector<HackFault>{}) << value;
    }
}

} // namespace
} // namespace wipora::x11
