#pragma once
// The four settings, and how the settings file stores each: one table that the reader, the
// writer and the dialog all use.
#include <algorithm>
#include <array>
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

// What the numbers of Action and Speed mean, for the code that acts on them.
enum class Route {
    Standard = 0, // rows from the top down
    Random = 1,   // rows at random heights
};
enum class Pace {
    Slow = 0, // a step every 100 ms
    Fast = 1, // a step every 10 ms
};
constexpr Route RouteOf(const SaverOptions& options)
{
    return options.Action == static_cast<int>(Route::Random) ? Route::Random : Route::Standard;
}
constexpr Pace PaceOf(const SaverOptions& options) { return options.Speed == static_cast<int>(Pace::Slow) ? Pace::Slow : Pace::Fast; }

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

constexpr const SettingField& FieldOf(int SaverOptions::*value)
{
    return *std::find_if(SettingFields.begin(), SettingFields.end(), [&](const SettingField& field) { return field.value == value; });
}

// The wiping power's range, which the wipe, the dialog's slider and the hack options take.
inline constexpr const SettingField& PowerField = FieldOf(&SaverOptions::Power);

} // namespace wipora
