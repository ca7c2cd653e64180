// Any text to the integer conversion: it gives a value or the conversion error, and agrees with
// itself: a value written back in decimal converts to the same value.
#include "framework/Exceptions.h"
#include "framework/IntConvert.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = wipora::TryStrToInt(text);
    try {
        if (wipora::StrToInt(text) != value) std::abort();
    } catch (const wipora::EConvertError&) {
        if (value) std::abort();
    }
    if (value && wipora::TryStrToInt(std::to_string(*value)) != value) std::abort();
    return 0;
}
