// Any bytes split into lines: the lines follow each other through the bytes before the first
// zero byte, each begins before their end, holds no line end, and is followed by exactly one
// line end (CR LF, CR or LF) unless it reaches the end.
#include "framework/LineList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::size_t at = 0;
    for (const std::string_view line : wipora::SplitLines(bytes)) {
        if (at >= text.size() || line.data() != text.data() + at) std::abort();
        if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();
        at += line.size();
        if (at == text.size()) continue;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') at += 2;
        else if (text[at] == '\r' || text[at] == '\n') ++at;
        else std::abort();
    }
    if (at != text.size()) std::abort();
    return 0;
}
