/*
 * Checks the reading and writing of the saver's settings through real files in a temporary folder.
 * A file is a list of lines in which a key such as [POWER] has its value on the next line, and the
 * four options compare in the order action, speed, power, rogo. Two parameter types drive most
 * reading tests: one pairs a file's bytes with the options they give, the other with the message
 * of the exception they raise. The saving tests look at the exact bytes written and at what is
 * left in the folder.
 */
#include "settings/SettingsFile.h"

#include "TempFolder.h"
#include "framework/Exceptions.h"
#include "framework/Files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace wipora {
namespace {

using testing::TempFolder;

// The defaults are spelled out as 0, 1, 7 and 1, so a changed default fails here, while a
// comparison with SaverOptions{} would follow the change unnoticed.
TEST(ReadOption, NoFileGivesTheDefaults)
{
    TempFolder folder;
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{0, 1, 7, 1}));
}

// Reading takes a folder at the path for absent settings, whereas SaveOption raises for the same
// folder.
TEST(ReadOption, AFolderInPlaceOfTheFileGivesTheDefaults)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "Wipora.ini");
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), SaverOptions{});
}

struct Readable {
    // Becomes part of the test's name, so Google Test accepts only letters, digits and
    // underscores, and no name twice in one table.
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
// A value out of range falls back to its own default and leaves the others as read: [SPEED] 0 with
// [ROGO] 5 gives 0, 0, 7, 1. Power keeps 10, while 11 and -1 both give 7, and $A is read as
// hexadecimal, 10. Blanks count by place: before a key they hide it, after a key or before a
// number they are passed over. A lone CR or LF ends a line as CR LF does, and of two equal keys
// the first wins, so power is 2 and not 9.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionFile,
    ::testing::Values(
        Readable{"AsWritten", "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n", {1, 0, 10, 0}},
        Readable{"Empty", "", {0, 1, 7, 1}}, Readable{"LowerCaseKey", "[speed]\n0\n", {0, 0, 7, 1}},
        Readable{"MixedCaseKey", "[PoWeR]\r3\r", {0, 1, 3, 1}}, Readable{"LeadingBlankHidesTheKey", " [SPEED]\r\n0\r\n", {0, 1, 7, 1}},
        Readable{"BlanksAfterTheKeyAreNotSeen", "[SPEED] \t \r\n0\r\n", {0, 0, 7, 1}},
        Readable{"FirstKeyCounts", "[POWER]\r\n2\r\n[POWER]\r\n9\r\n", {0, 1, 2, 1}},
        Readable{"AnyOrderAndOtherLines", "junk\n[ROGO]\n0\n\nmore\n[ACTION]\n1\n", {1, 1, 7, 0}},
        Readable{"PowerAboveRange", "[POWER]\r\n11\r\n", {0, 1, 7, 1}}, Readable{"PowerBelowRange", "[POWER]\r\n-1\r\n", {0, 1, 7, 1}},
        Readable{"PowerTop", "[POWER]\r\n10\r\n", {0, 1, 10, 1}}, Readable{"PowerLeadingBlank", "[POWER]\r\n 3\r\n", {0, 1, 3, 1}},
        Readable{"PowerHex", "[POWER]\r\n$A\r\n", {0, 1, 10, 1}},
        Readable{"RogoOutOfRangeLeavesOthers", "[SPEED]\r\n0\r\n[ROGO]\r\n5\r\n", {0, 0, 7, 1}},
        Readable{"ActionOutOfRange", "[ACTION]\r\n2\r\n", {0, 1, 7, 1}}, Readable{"SpeedOutOfRange", "[SPEED]\r\n-5\r\n", {0, 1, 7, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's settings as text editors save them: each encoding reads as the plain file does.
std::string Utf16(std::u16string_view text, bool bigEndian, bool byteOrderMark)
{
    std::string bytes;
    // Splits one unit into two bytes in the chosen order: 0xFEFF goes out as FE FF when
    // big-endian, as FF FE when little-endian.
    const auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (byteOrderMark) put(0xFEFF);
    // A character beyond 16 bits, such as the emoji below, is two units; they keep their order,
    // and only the bytes within each unit change places.
    for (const char16_t unit : text) put(unit);
    return bytes;
}

// The line starting with a semicolon is neither key nor value; [ROGO] after it shows that reading
// goes on past text beyond ASCII.
constexpr std::u16string_view SavedByAnEditor = u"[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n3\r\n; ワイポラ 😀\r\n[ROGO]\r\n0\r\n";
// All four differ from the defaults 0, 1, 7, 1, so a file whose keys went unrecognised cannot pass
// by falling back to them.
const SaverOptions EditorValues{1, 0, 3, 0};

// A second set for the same test, told apart by its prefix. The last two rows carry no byte order
// mark, so the encoding has to be recognised from the text's own bytes.
INSTANTIATE_TEST_SUITE_P(Encodings, ReadOptionFile,
                         ::testing::Values(Readable{"Utf8WithByteOrderMark",
                                                    "\xEF\xBB\xBF[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n3\r\n[ROGO]\r\n0\r\n",
                                                    EditorValues},
                                           Readable{"Utf16LittleEndianWithMark", Utf16(SavedByAnEditor, false, true), EditorValues},
                                           Readable{"Utf16BigEndianWithMark", Utf16(SavedByAnEditor, true, true), EditorValues},
                                           Readable{"Utf16LittleEndian", Utf16(SavedByAnEditor, false, false), EditorValues},
                                           Readable{"Utf16BigEndian", Utf16(SavedByAnEditor, true, false), EditorValues}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Malformed {
    const char* name;
    // Must be a std::string built with the s suffix where it holds NUL bytes: a plain literal
    // would end at the first one.
    std::string content;
    std::string message;
};

class ReadOptionMalformed : public ::testing::TestWithParam<Malformed> {};

// "%s" in a message stands for the file's path.
TEST_P(ReadOptionMalformed, RaisesTheFrameworkMessage)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, GetParam().content);
    std::string message = GetParam().message;
    if (const std::size_t at = message.find("%s"); at != std::string::npos) message.replace(at, 2, file.string());
    try {
        ReadOption(file);
        // Ends the test as failed, so a read that raises nothing cannot pass.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOptionMalformed,
    ::testing::Values(
        Malformed{"TrailingBlank", "[POWER]\r\n3 \r\n", "'3 ' は整数ではありません"},
        Malformed{"KeyFollowedByKey", "[ACTION]\r\n[SPEED]\r\n1\r\n", "'[SPEED]' は整数ではありません"},
        Malformed{"EmptyValue", "[ROGO]\r\n\r\n", "'' は整数ではありません"},
        Malformed{"KeyOnTheLastLine", "[ACTION]\r\n0\r\n[ROGO]\r\n", "リストのインデックスが範囲を超えています (3)"},
        Malformed{"KeyOnTheLastLineWithoutLineEnd", "[ROGO]", "リストのインデックスが範囲を超えています (1)"},
        // A NUL would hide the rest of the file: the values after it would be lost.
        Malformed{"NulInTheMiddle", "[SPEED]\r\n0\r\n\0[POWER]\r\n3\r\n"s,
                  "ファイル %s の 3 行目に NUL 文字があります (a NUL byte on line 3)"},
        Malformed{"NulWithinALine", "[SPEED]\r\n0\0\r\n"s, "ファイル %s の 2 行目に NUL 文字があります (a NUL byte on line 2)"},
        Malformed{"LeadingNuls", "\0\0[POWER]\r\n3\r\n"s, "ファイル %s の 1 行目に NUL 文字があります (a NUL byte on line 1)"},
        Malformed{"Utf16OfOddLength", "\xFF\xFE[\0P"s, "ファイル %s は UTF-16 として読めません (not valid UTF-16)"},
        Malformed{"Utf16LoneSurrogate", Utf16(u"[POWER]\r\n3\r\n", false, true) + "\x00\xD8"s,
                  "ファイル %s は UTF-16 として読めません (not valid UTF-16)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line that is no integer is shown as the system's file text shows it (as written on Windows,
// escaped where the system's text is UTF-8), never as replacement characters: here "強い" in
// Shift-JIS, as a Japanese user's file holds it.
TEST(ReadOption, ALineInTheSystemCodePageIsShownAsTheSystemShowsFileText)
{
    TempFolder folder;
    const std::string line = "\x8B\xAD\x82\xA2";
    TempFolder::Write(folder / "Wipora.ini", "[POWER]\r\n" + line + "\r\n");
    try {
        ReadOption(folder / "Wipora.ini");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        // The expected text goes through files::TextFromFile as well, so the test holds whichever
        // way the system shows these bytes.
        EXPECT_EQ(std::string(error.what()), "'" + files::TextFromFile(line) + "' は整数ではありません");
    }
}

TEST(ReadOption, ALargeFileStillFindsItsKeys)
{
    TempFolder folder;
    std::string content;
    // 200,000 lines of 41 bytes put about 8.2 million bytes before the key; a reader that gave up
    // earlier would return the default 7, not 4.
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
    // The key lines take 10, 9, 9 and 8 bytes and the values 3, 3, 4 and 3, line ends included:
    // 49, with no byte order mark or closing extra line.
    EXPECT_EQ(written.size(), 49u);
    EXPECT_EQ(ReadOption(folder / "Wipora.ini"), (SaverOptions{1, 0, 10, 0}));
}

TEST(SaveOption, ReplacesAnEarlierFileAndLeavesNothingBeside)
{
    TempFolder folder;
    // Longer than the 48 bytes that replace it, so an overwrite that kept the old tail would show.
    TempFolder::Write(folder / "Wipora.ini", std::string(1000, 'x'));
    SaveOption(folder / "Wipora.ini", {});
    EXPECT_EQ(TempFolder::Read(folder / "Wipora.ini"), "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n7\r\n[ROGO]\r\n1\r\n");
    // Counts the folder's entries; a temporary file left over from the save would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SaveOption, AFolderInPlaceOfTheFileRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    std::filesystem::create_directory(file);
    EXPECT_THROW(SaveOption(file, {}), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // Neither the failed save's target nor the folder around it may change, so the blocking folder
    // is still the sole entry.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

// SaveOption does not make the folder it writes into; CreateSettingsFolder has to run first where
// it may be missing.
TEST(SaveOption, AMissingFolderRaises)
{
    TempFolder folder;
    EXPECT_THROW(SaveOption(folder / "missing" / "Wipora.ini", {}), EFCreateError);
}

} // namespace
} // namespace wipora
