#pragma once
// What the file tests of both systems share: a settings file's bytes, and what another user may
// plant beside the settings file, at the name a save once gave its new file, which a
// replacement never writes through.
#include "TempFolder.h"
#include "framework/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace wipora::testing {

inline constexpr std::string_view PowerThree = "[POWER]\r\n3\r\n";
inline constexpr std::string_view Defaults = "[ACTION]\r\n0\r\n[SPEED]\r\n1\r\n[POWER]\r\n7\r\n[ROGO]\r\n1\r\n";

// Plants something at `planted` that leads to `victim`.
using Plant = std::function<void(const std::filesystem::path& planted, const std::filesystem::path& victim)>;

inline void PlantHardLink(const std::filesystem::path& planted, const std::filesystem::path& victim)
{
    std::error_code error;
    std::filesystem::create_hard_link(victim, planted, error);
    ASSERT_FALSE(error) << error.message();
}

// The file that the planted name leads to keeps every byte, nothing is made where it points,
// and the settings file becomes a file of its own with the new bytes.
inline void ExpectAReplacementNeverWritesThrough(const Plant& plant)
{
    TempFolder folder;
    const auto file = folder / "Wipora.ini";
    const auto victim = folder / "victim";
    TempFolder::Write(file, PowerThree);
    TempFolder::Write(victim, "precious");
    plant(folder / "Wipora.ini.new", victim);
    if (::testing::Test::HasFatalFailure()) return;
    files::ReplaceWith(file, Defaults);
    EXPECT_EQ(TempFolder::Read(victim), "precious");
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(TempFolder::Read(file), Defaults);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"Wipora.ini", "Wipora.ini.new", "victim"}));
}

} // namespace wipora::testing
