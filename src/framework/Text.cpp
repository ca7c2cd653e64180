/*
 * Checks and decodes UTF-8 and UTF-16 bytes, and shapes texts for a message box or a log line.
 * SequenceLength is the base for validating, for escaping and for the character counts of
 * CharacterStarts. BoxText and LogLine both shorten a text through ShownOf first; then one breaks
 * the pieces into lines and the other flattens them into one. TextOfFile stands apart: it chooses
 * the encoding from the first bytes and hands UTF-16 to FromUtf16.
 */
#include "framework/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wipora {
namespace {

// The length of the valid UTF-8 sequence at the start of the bytes, or 0.
std::size_t SequenceLength(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // The first byte is read without a check, so the bytes must not be empty; the callers test
    // that.
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF. They
    // return 0, as does a continuation byte standing first.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000;
    else return 0;
    if (bytes.size() < length) return 0;
    // The mask leaves the lead's own value bits. For E3 81 82 it is 0x0F, giving 3; the two
    // trailing bytes then make 0xC1 and 0x3042.
    std::uint32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 gets this far with value 0,
    // below the 0x800 that three bytes must reach.
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// Where each character of the bytes begins, and the end.
std::vector<std::size_t> CharacterStarts(std::string_view bytes)
{
    std::vector<std::size_t> starts;
    // A byte that begins no valid sequence counts as one character; the minimum step of 1 also
    // keeps the loop moving.
    for (std::size_t at = 0; at < bytes.size(); at += std::max<std::size_t>(SequenceLength(bytes.substr(at)), 1)) starts.push_back(at);
    // The closing entry makes the list one longer than the character count, so entries i and i + 1
    // always bound character i. An empty text gives the single entry 0.
    starts.push_back(bytes.size());
    return starts;
}

// The characters, with a line end after every BoxLineLength of them without a blank or one.
std::string BrokenIntoLines(std::string_view bytes)
{
    const std::vector<std::size_t> starts = CharacterStarts(bytes);
    std::string lines;
    std::size_t run = 0;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string_view character = bytes.substr(starts[i], starts[i + 1] - starts[i]);
        const bool breaks = character == " " || character == "\n";
        // The line end goes in before the 65th character, not after the 64th, so a run of exactly
        // 64 stays unbroken.
        if (run == BoxLineLength && !breaks) lines += '\n', run = 0;
        lines += character;
        run = breaks ? 0 : run + 1;
    }
    return lines;
}

// One code point as UTF-8.
void AppendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    // trail is the number of continuation bytes and also the index of the lead mark. U+3042 has
    // two: the lead is E0 | 3, followed by 81 and 82.
    const int trail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr std::uint8_t Lead[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(Lead[trail] | (code >> (6 * trail)));
    for (int i = trail - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
}

std::optional<std::string> FromUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]), second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const std::size_t units = bytes.size() / 2;
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t code = unit(i);
        // A low surrogate is consumed together with its high one below, so one met here has no
        // partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 == units || unit(i + 1) < 0xDC00 || unit(i + 1) > 0xDFFF) return std::nullopt;
            // The increment consumes the second unit of the pair. D83D DE00 gives 0x10000 + 0xF400
            // + 0x200, which is U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(++i) - 0xDC00);
        }
        AppendUtf8(text, code);
    }
    return text;
}

} // namespace

std::optional<std::string> TextOfFile(std::string_view bytes)
{
    // The marks are tried before the guess from zero bytes, so a marked file is never guessed at.
    const auto starts = [&](std::string_view mark) { return bytes.starts_with(mark); };
    if (starts("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (starts("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (starts("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    if (bytes.size() >= 2) {
        const bool firstZero = bytes[0] == '\0', secondZero = bytes[1] == '\0';
        const auto ascii = [](char c) { return static_cast<std::uint8_t>(c) < 0x80; };
        if (secondZero && !firstZero && ascii(bytes[0])) return FromUtf16(bytes, false);
        if (firstZero && !secondZero && ascii(bytes[1])) return FromUtf16(bytes, true);
    }
    return std::string(bytes);
}

bool IsValidUtf8(std::string_view bytes)
{
    // The condition in the body sets length before the loop step uses it; a 0 returns first, so
    // the step never removes nothing.
    for (std::size_t length; !bytes.empty(); bytes.remove_prefix(length))
        if ((length = SequenceLength(bytes)) == 0) return false;
    return true;
}

std::string EscapedUtf8(std::string_view bytes)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const std::size_t length = SequenceLength(bytes)) {
            text.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(bytes.front());
        text += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        bytes.remove_prefix(1);
    }
    return text;
}

namespace {

// What of a text is shown where it may be long: the whole, or its start and end around its length.
struct Shown {
    std::string_view start;
    std::string_view end; // empty when the start is the whole text
    std::size_t length;
};

Shown ShownOf(std::string_view text)
{
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t length = starts.size() - 1;
    if (length <= BoxTextLimit) return {text, {}, length};
    // Of 400 characters this shows 0 to 191 and 352 to 399. The two pieces cannot overlap, since
    // together they take 240 and the text has more than 320.
    return {text.substr(0, starts[BoxTextStart]), text.substr(starts[length - BoxTextEnd]), length};
}

// Line ends as blanks, and other control characters (a terminal's escape sequences among them)
// and bytes that are not UTF-8 escaped, so that a line from a file cannot steer the terminal.
std::string OnOneLine(std::string_view text)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string line;
    // After escaping, bytes from 0x80 up belong to valid sequences and can be copied singly; only
    // ASCII control characters are left to handle. CR LF becomes two blanks.
    for (const char c : EscapedUtf8(text)) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '\n' || c == '\r') line += ' ';
        else if (byte < 0x20 || byte == 0x7F) line += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
        else line += c;
    }
    return line;
}

} // namespace

std::string BoxText(std::string_view text)
{
    const Shown shown = ShownOf(text);
    if (shown.end.empty()) return BrokenIntoLines(text);
    return BrokenIntoLines(shown.start) + "\n…（全 " + std::to_string(shown.length) + " 文字）…\n" + BrokenIntoLines(shown.end);
}

std::string LogLine(std::string_view text)
{
    const Shown shown = ShownOf(text);
    // The cut is made before escaping, so a byte later written as "\xNN" counts as one character,
    // and the finished line can be longer than the limit.
    if (shown.end.empty()) return OnOneLine(text);
    return OnOneLine(shown.start) + " … (" + std::to_string(shown.length) + " characters) … " + OnOneLine(shown.end);
}

} // namespace wipora
