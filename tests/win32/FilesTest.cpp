#include "framework/Files.h"

#include "FileCases.h"
#include "TempFolder.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <ostream>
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

struct ObstacleCase {
    const char* name;
    // Puts the obstacle in the file's way; the returned call takes it away again.
    std::function<std::function<void()>(const std::filesystem::path& file)> raise;
};

std::ostream& operator<<(std::ostream& out, const ObstacleCase& c) { return out << c.name; }

class ReplaceWithAgainst : public ::testing::TestWithParam<ObstacleCase> {};

// A file the save cannot replace raises the create error and stays as it was, with nothing of
// the save's own beside it.
TEST_P(ReplaceWithAgainst, RaisesAndLeavesTheFileAsItWas)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    TempFolder::Write(file, PowerThree);
    const auto takeAway = GetParam().raise(file);
    EXPECT_THROW(files::ReplaceWith(file, Defaults), EFCreateError);
    takeAway();
    EXPECT_EQ(TempFolder::Read(file), PowerThree);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"Wipora.ini"});
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ReplaceWithAgainst,
                         ::testing::Values(ObstacleCase{"ReadOnly",
                                                        [](const std::filesystem::path& file) -> std::function<void()> {
                                                            EXPECT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
                                                            return [file] { SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); };
                                                        }},
                                           ObstacleCase{"HeldOpenByAnotherProgram",
                                                        [](const std::filesystem::path& file) -> std::function<void()> {
                                                            HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                                                        nullptr, OPEN_EXISTING, 0, nullptr);
                                                            EXPECT_NE(holder, INVALID_HANDLE_VALUE);
                                                            return [holder] { CloseHandle(holder); };
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hard link that another user plants beside the settings file, at a name a save could be
// expected to write, is never written through.
TEST(PlantedBeside, AHardLinkIsNeverWrittenThrough) { testing::ExpectAReplacementNeverWritesThrough(testing::PlantHardLink); }

} // namespace
} // namespace wipora
