#pragma once
// The settings file: eight lines, each key line followed by its value line.
#include <array>
#include <filesystem>
#include <string_view>

namespace wipora {

// The four settings; the initialisers are the defaults.
struct SaverOptions {
    int Action = 0; // route: 0 standard (rows from the top down), 1 random rows
    int Speed = 1;  // 0 slow, 1 fast
    int Power = 7;  // wiping strength 0 to 10
    int Rogo = 1;   // logo flag, stored and otherwise unused

    bool operator==(const SaverOptions&) const = default;
};

// One setting as the file stores it; a value outside low..high reads as the default.
struct SettingField {
    std::string_view key;
    int SaverOptions::*value;
    int low;
    int high;
};

// In file order.
inline constexpr std::array<SettingField, 4> SettingFields{{
    {"[ACTION]", &SaverOptions::Action, 0, 1},
    {"[SPEED]", &SaverOptions::Speed, 0, 1},
    {"[POWER]", &SaverOptions::Power, 0, 10},
    {"[ROGO]", &SaverOptions::Rogo, 0, 1},
}};

inline constexpr std::string_view SettingsFileName = "Wipora.ini";

// The settings file beside the program: its path cut after the last backslash, plus the file
// name; a path without a backslash gives the file name alone.
std::filesystem::path SettingsPathBeside(std::string_view programPath);

// Never fails for a missing or unopenable file (the defaults); raises EFOpenError for a file
// that cannot be loaded, EConvertError for a value line that is no integer and EListError for
// a key on the last line.
SaverOptions ReadOption(const std::filesystem::path& file);

// The settings a file with these bytes holds, out-of-range values already replaced by their
// defaults; raises like ReadOption.
SaverOptions ParseOptions(std::string_view bytes);

// Replaces the file with the eight lines, each ended by CR LF. Raises EFCreateError.
void SaveOption(const std::filesystem::path& file, const SaverOptions& options);

} // namespace wipora
