// Any bytes as a settings file: the reader either gives four values in their ranges or raises
// one of the program's own errors; it never crashes, hangs or reads out of bounds.
#include "framework/Exceptions.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto options = wipora::ParseOptions({reinterpret_cast<const char*>(data), size}, "Wipora.ini");
        for (const auto& field : wipora::SettingFields) {
            const int value = options.*field.value;
            if (value < field.low || value > field.high) std::abort();
        }
    } catch (const wipora::Exception&) {
        // A malformed file is reported, not survived silently.
    }
    return 0;
}
