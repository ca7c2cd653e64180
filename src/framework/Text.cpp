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
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000;
    else return 0;
    if (bytes.size() < length) return 0;
    std::uint32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// Where each character of the bytes begins, and the end.
std::vector<std::size_t> CharacterStarts(std::string_view bytes)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < bytes.size(); at += std::max<std::size_t>(SequenceLength(bytes.substr(at)), 1)) starts.push_back(at);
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
        if (run == BoxLineLength && !breaks) lines += '\n', run = 0;
        lines += character;
        run = breaks ? 0 : run + 1;
    }
    return lines;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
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

std::string BoxText(std::string_view text)
{
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t length = starts.size() - 1;
    if (length <= BoxTextLimit) return BrokenIntoLines(text);
    const std::string_view start = text.substr(0, starts[BoxTextStart]);
    const std::string_view end = text.substr(starts[length - BoxTextEnd]);
    return BrokenIntoLines(start) + "\n…（全 " + std::to_string(length) + " 文字）…\n" + BrokenIntoLines(end);
}

} // namespace wipora
