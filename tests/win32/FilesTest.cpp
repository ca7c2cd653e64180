#include "framework/Files.h"

#include "FileCases.h"
#include "TempFolder.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <string_view>

namespace wipora {
namespace {

using testing::TempFolder;

using testing::Defaults;
using testing::PowerThree;

// A Japanese user's file in the system code page reads as they wrote it: "強い" in Shift-JIS.
TEST(TextFromFile, DecodesTheSystemCodePageAndKeepsUtf8)
{
    ASSERT_EQ(GetACP(), 932u) << "the tests run on a Japanese system";
    EXPECT_EQ(files::TextFromFile("\x8B\xAD\x82\xA2"), "強い");
    EXPECT_EQ(files::TextFromFile("強い"), "強い");
}

// A file that another program is writing opens, but is not loaded half-written.
TEST(LoadForReading, AFileHeldOpenForWritingRaisesTheOpenError)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(files::CanOpenForReading(file));
    try {
        files::LoadForReading(file);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ファイル " + file.string() + " は開けません");
    }
    CloseHandle(writer);
    EXPECT_EQ(files::LoadForReading(file), PowerThree);
}

TEST(ReplaceWith, AReadOnlyFileRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(files::ReplaceWith(file, Defaults), EFCreateError);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(TempFolder::Read(file), PowerThree);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

TEST(ReplaceWith, AFileHeldOpenByAnotherProgramRaisesAndStays)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_THROW(files::ReplaceWith(file, Defaults), EFCreateError);
    CloseHandle(holder);
    EXPECT_EQ(TempFolder::Read(file), PowerThree);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

// A hard link that another user plants beside the settings file, at a name a save could be
// expected to write, is never written through.
TEST(PlantedBeside, AHardLinkIsNeverWrittenThrough) { testing::ExpectAReplacementNeverWritesThrough(testing::PlantHardLink); }

} // namespace
} // namespace wipora
