/*
 * Converts text to a 32-bit integer. Parse strips blanks, chooses base 16 or 10 and the largest
 * magnitude allowed, and ReadDigits does the reading. A nullopt from there passes straight through
 * TryStrToInt, while StrToInt turns it into an EConvertError.
 */
#include "framework/IntConvert.h"

#include "framework/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace wipora {
namespace {

std::optional<int> DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0) return std::nullopt;
    return value;
}

// Reads at least one digit and nothing else; nullopt as soon as the value exceeds limit.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base, std::uint64_t limit)
{
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        auto digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        value = value * base + *digit;
        // Testing after each digit keeps value below 2^32, so the next multiplication cannot
        // overflow 64 bits.
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::optional<int> Parse(std::string_view text)
{
    // For an empty or all-blank text the search gives npos; min cuts that to the size, and
    // ReadDigits then refuses the empty rest.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            auto value = ReadDigits(text.substr(prefix.size()), 16, UINT32_MAX);
            if (!value) return std::nullopt;
            // The bits are kept and read as signed: "$FFFFFFFF" gives -1.
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
        }
    }

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The negative side reaches one further: "-2147483648" is taken, "2147483648" is refused.
    // Negating in 64 bits keeps that case from overflowing.
    const std::uint64_t limit = negative ? std::uint64_t{INT32_MAX} + 1 : INT32_MAX;
    auto value = ReadDigits(text, 10, limit);
    if (!value) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value));
}

} // namespace

std::optional<int> TryStrToInt(std::string_view text) { return Parse(text); }

EConvertError NotAnIntegerError(std::string_view shownText)
{
    return EConvertError("'" + std::string(shownText) + "' は整数ではありません");
}

int StrToInt(std::string_view text)
{
    if (auto value = Parse(text)) return *value;
    throw NotAnIntegerError(text);
}

} // namespace wipora
