#include "framework/Text.h"

#include <cstdint>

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

} // namespace wipora
