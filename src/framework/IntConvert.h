#pragma once
#include "framework/Exceptions.h"

#include <optional>
#include <string_view>

namespace wipora {

// The framework's integer conversion: leading blanks, then either an optional sign and decimal
// digits, or a hexadecimal number after "$", "x", "X", "0x" or "0X" (up to 32 bits, read as a
// signed value). Anything else, trailing text included, raises EConvertError naming the text.
int StrToInt(std::string_view text);

// The same conversion; nullopt where StrToInt raises.
std::optional<int> TryStrToInt(std::string_view text);

// The conversion's error, naming the text as the message should show it.
EConvertError NotAnIntegerError(std::string_view shownText);

} // namespace wipora
