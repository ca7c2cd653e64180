#pragma once
// What the program's message boxes say on both systems, as the user must read them.
#include <string>
#include <string_view>

namespace wipora::expected {

// The title of every message box.
inline constexpr std::string_view ProgramTitle = "Wipora Saver";

// The answer to the password request.
inline constexpr std::string_view NoPasswordMessage = "このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。";

// A value that should be a whole number and is not, quoted as it was given.
inline std::string NotAnInteger(std::string_view value) { return "'" + std::string(value) + "' は整数ではありません."; }

} // namespace wipora::expected
