#pragma once
// Text comparisons the program's formats ask for, and the shape of a text in a message box.
#include <algorithm>
#include <optional>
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

// A text file's bytes as an editor may have saved them, as UTF-8 or in the system code page:
// UTF-8 and code-page text as they are, a UTF-8 byte-order mark dropped; UTF-16 of either byte
// order (an editor's "Unicode") decoded to UTF-8, after its byte-order mark or, without one,
// where its first character is ASCII, so that exactly one of its first two bytes is zero.
// nullopt for UTF-16 that does not decode: an odd length, a surrogate without its pair.
std::optional<std::string> TextOfFile(std::string_view bytes);

// A message box shows a text of up to BoxTextLimit characters whole, and of a longer one (a
// line of the settings file may be any length) its first BoxTextStart and last BoxTextEnd
// characters around a line with the whole length. A run of more than BoxLineLength characters
// without a blank or a line end, which no box can wrap, is broken into lines of that length;
// so the box stays within the screen. Texts within both limits are shown as they are. A
// character is a UTF-8 sequence, or a byte that begins none.
inline constexpr std::size_t BoxTextLimit = 320;
inline constexpr std::size_t BoxTextStart = 192;
inline constexpr std::size_t BoxTextEnd = 48;
inline constexpr std::size_t BoxLineLength = 64;
std::string BoxText(std::string_view text);

// The text as one line of a log (standard error): whole up to BoxTextLimit characters, of a
// longer one the same start and end a box shows around the whole length; its line ends become
// blanks, so that it stays one line.
std::string LogLine(std::string_view text);

} // namespace wipora
