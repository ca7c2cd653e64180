#pragma once
// Text comparisons the program's formats ask for.
#include <algorithm>
#include <string_view>

namespace wipora {

// Equal when ASCII letter case is ignored; other bytes must match exactly.
inline bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace wipora
