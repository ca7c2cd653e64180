// The main of every test program: GoogleTest's, but a filter must find what it names. A
// pattern of --gtest_filter that matches no test (one renamed or gone, a typo in a list) fails
// the run, where GoogleTest would pass it with nothing run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// GoogleTest's wildcards: '*' any text, '?' any one character.
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) && Matches(pattern.substr(1), name.substr(1));
}

// The patterns before the filter's '-', each of which must match at least one test.
std::vector<std::string> PatternsMatchingNothing(const std::string& filter)
{
    std::vector<std::string> names;
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) names.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
    }
    std::vector<std::string> unmatched;
    const std::string positive = filter.substr(0, filter.find('-'));
    for (std::size_t start = 0; start <= positive.size();) {
        const std::size_t end = std::min(positive.find(':', start), positive.size());
        const std::string pattern = positive.substr(start, end - start);
        start = end + 1;
        if (pattern.empty()) continue;
        bool found = false;
        for (const std::string& name : names) found = found || Matches(pattern, name);
        if (!found) unmatched.push_back(pattern);
    }
    return unmatched;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> unmatched = PatternsMatchingNothing(GTEST_FLAG_GET(filter));
    for (const std::string& pattern : unmatched) std::fprintf(stderr, "no test matches the filter's pattern %s\n", pattern.c_str());
    if (!unmatched.empty()) return 1;
    return RUN_ALL_TESTS();
}
