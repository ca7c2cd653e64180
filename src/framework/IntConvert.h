#pragma once
#include <string_view>

namespace wipora {

// The framework's integer conversion: leading blanks, then either an optional sign and decimal
// digits, or a hexadecimal number after "$", "x", "X", "0x" or "0X" (up to 32 bits, read as a
// signed value). Anything else, trailing text included, raises EConvertError naming the text.
int StrToInt(std::string_view text);

} // namespace wipora
