#pragma once
// Text comparisons the program's formats ask for.
#include <algorithm>
#include <string>
#include <string_view>

namespace wipora {

// Equal when ASCII letter case is ignored; other bytes must match exactly.
inline bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Whether the bytes are UTF-8 throughout (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text: valid sequences as they are, every other byte as "\xNN", so that a
// text in another encoding shows escaped rather than as replacement characters.
std::string EscapedUtf8(std::string_view bytes);

} // namespace wipora
