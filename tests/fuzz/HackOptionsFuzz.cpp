// Any command line and XSCREENSAVER_WINDOW value to the hack options' parser: it never raises,
// a hosted run is always the saver, and every setting it takes for the run is in its range.
#include "launch/HackOptions.h"
#include "settings/SaverOptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool InRange(const std::optional<int>& value, const wipora::SettingField& field)
{
    return !value || (*value >= field.low && *value <= field.high);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Zero bytes part the arguments; the first part is the variable's value.
    std::vector<std::string> parts{""};
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) parts.emplace_back();
        else parts.back() += static_cast<char>(data[i]);
    }
    const std::string variable = parts.front();
    parts.erase(parts.begin());
    const wipora::HackRun run = wipora::ParseHackRun(parts, variable);
    if (run.host.Hosted() && run.args != std::vector<std::string>{"/s"}) std::abort();
    if (!InRange(run.overrides.Power, wipora::PowerField) || !InRange(run.overrides.Speed, wipora::FieldOf(&wipora::SaverOptions::Speed)) ||
        !InRange(run.overrides.Action, wipora::FieldOf(&wipora::SaverOptions::Action)))
        std::abort();
    return 0;
}
