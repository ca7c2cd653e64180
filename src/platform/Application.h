#pragma once
// The application object's portable part: its title, the error box's text rule and the
// dispatcher through which every event handler runs.
#include "platform/Platform.h"

#include <exception>
#include <string>
#include <string_view>

namespace wipora {

inline constexpr std::string_view ApplicationTitle = "Wipora Saver";

// The message as the error box shows it: a full stop appended unless it ends with one.
std::string ErrorBoxText(std::string_view message);

// Runs one event handler. An exception that escapes it is shown in the error box, and the
// message loop goes on.
template <class Handler>
void Dispatch(Platform& platform, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        platform.ShowError(ErrorBoxText(failure.what()));
    }
}

} // namespace wipora
