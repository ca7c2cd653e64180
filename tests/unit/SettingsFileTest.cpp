#include "settings/SettingsFile.h"
#include "framework/Exceptions.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace wipora {
namespace {

using testing::TempFolder;

TEST(ReadOption, NoFileGivesTheDefaults)
{
    TempFolder folder;
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{0, 1, 7, 1}));
}

TEST(ReadOption, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "Wipora.ini");
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), SaverOptions{});
}

struct Readable {
    const char* name;
    std::string content;
    SaverOptions expected;
};

class ReadOptionFile : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadOptionFile, GivesTheValues)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", GetParam().content);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), GetParam().expected);
}

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(Files, ReadOptionFile, ::testing::Values(
    Readable{"AsWritten", "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n", {1, 0, 10, 0}},
    Readable{"Empty", "", {0, 1, 7, 1}},
    Readable{"LowerCaseKey", "[speed]\n0\n", {0, 0, 7, 1}},
    Readable{"MixedCaseKey", "[PoWeR]\r3\r", {0, 1, 3, 1}},
    Readable{"LeadingBlankHidesTheKey", " [SPEED]\r\n0\r\n", {0, 1, 7, 1}},
    Readable{"TrailingBlankHidesTheKey", "[SPEED] \r\n0\r\n", {0, 1, 7, 1}},
    Readable{"FirstKeyCounts", "[POWER]\r\n2\r\n[POWER]\r\n9\r\n", {0, 1, 2, 1}},
    Readable{"AnyOrderAndOtherLines", "junk\n[ROGO]\n0\n\nmore\n[ACTION]\n1\n", {1, 1, 7, 0}},
    Readable{"PowerAboveRange", "[POWER]\r\n11\r\n", {0, 1, 7, 1}},
    Readable{"PowerBelowRange", "[POWER]\r\n-1\r\n", {0, 1, 7, 1}},
    Readable{"PowerTop", "[POWER]\r\n10\r\n", {0, 1, 10, 1}},
    Readable{"PowerLeadingBlank", "[POWER]\r\n 3\r\n", {0, 1, 3, 1}},
    Readable{"PowerHex", "[POWER]\r\n$A\r\n", {0, 1, 10, 1}},
    Readable{"RogoOutOfRangeLeavesOthers", "[SPEED]\r\n0\r\n[ROGO]\r\n5\r\n", {0, 0, 7, 1}},
    Readable{"ActionOutOfRange", "[ACTION]\r\n2\r\n", {0, 1, 7, 1}},
    Readable{"SpeedOutOfRange", "[SPEED]\r\n-5\r\n", {0, 1, 7, 1}},
    Readable{"ZeroByteEndsTheFile", "[SPEED]\r\n0\r\n\0[POWER]\r\n3\r\n"s, {0, 0, 7, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Malformed {
    const char* name;
    std::string content;
    std::string message;
};

class ReadOptionMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(ReadOptionMalformed, RaisesTheFrameworkMessage)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", GetParam().content);
    try {
        ReadOption(folder / "Wipora.ini");
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOptionMalformed, ::testing::Values(
    Malformed{"TrailingBlank", "[POWER]\r\n3 \r\n", "'3 ' は整数ではありません"},
    Malformed{"KeyFollowedByKey", "[ACTION]\r\n[SPEED]\r\n1\r\n", "'[SPEED]' は整数ではありません"},
    Malformed{"EmptyValue", "[ROGO]\r\n\r\n", "'' は整数ではありません"},
    Malformed{"KeyOnTheLastLine", "[ACTION]\r\n0\r\n[ROGO]\r\n", "リストのインデックスが範囲を超えています (3)"},
    Malformed{"KeyOnTheLastLineWithoutLineEnd", "[ROGO]", "リストのインデックスが範囲を超えています (1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOption, ALargeFileStillFindsItsKeys)
{
    TempFolder folder;
    std::string content;
    for (int i = 0; i < 200000; ++i) content += "some line of the file that is not a key\r\n";
    content += "[POWER]\r\n4\r\n";
    TempFolder::Write(folder / "Wipora.ini", content);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini").Power, 4);
}

TEST(SaveOption, WritesExactlyTheEightLines)
{
    TempFolder folder;
    SaveOption(folder / "Wipora.ini", {1, 0, 10, 0});
    const std::string written = TempFolder::Read(folder / "Wipora.ini");
    EXPECT_EQ(written, "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
    EXPECT_EQ(written.size(), 49u);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{1, 0, 10, 0}));
}

TEST(SaveOption, ReplacesAnEarlierFileAndLeavesNothingBeside)
{
    TempFolder folder;
    TempFolder::Write(folder / "Wipora.ini", std::string(1000, 'x'));
    SaveOption(folder / "Wipora.ini", {});
    EXPECT_EQ(TempFolder::Read(folder / "Wipora.ini"), "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n7\r\n[ROGO]\r\n1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SaveOption, AFileThatCannotBeCreatedRaisesAndKeepsTheEarlierOne)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    // The new file beside it cannot be made where a folder of that name stands.
    std::filesystem::create_directory(folder / "Wipora.ini.new");
    try {
        SaveOption(file, {});
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " を作成できません");
    }
    EXPECT_EQ(TempFolder::Read(file), "[POWER]\r\n3\r\n");
}

TEST(SaveOption, AFolderInPlaceOfTheFileRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    std::filesystem::create_directory(file);
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "Wipora.ini.new"));
}

TEST(SaveOption, AMissingFolderRaises)
{
    TempFolder folder;
    EXPECT_THROW(SaveOption(folder / "missing" / "Wipora.ini", {}), EFCreateError);
}

#ifdef _WIN32
TEST(ReadOption, AFileHeldOpenForWritingRaisesTheOpenError)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, "[POWER]\r\n3\r\n");
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    try {
        ReadOption(file);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " は開けません");
    }
    CloseHandle(writer);
    EXPECT_EQ(ReadOption(file).Power, 3);
}
#endif

} // namespace
} // namespace wipora
