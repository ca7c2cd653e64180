#pragma once
// The application object's portable part: its title, the error box's text rule and the
// dispatcher through which every event handler runs.
#include <exception>
#include <string>
#include <string_view>

namespace wipora {

inline constexpr std::string_view ApplicationTitle = "Wipora Saver";

// The message as the error box shows it: a full stop appended unless it ends with one.
std::string ErrorBoxText(std::string_view message);

// Where the dispatcher shows a failure: the system's error box (error icon, application title).
class ErrorBox {
public:
    virtual void ShowError(std::string_view text) = 0;

protected:
    ~ErrorBox() = default;
};

// Runs one event handler. An exception that escapes it is shown in the error box, and the
// message loop goes on.
template <class Handler>
void Dispatch(ErrorBox& errors, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        errors.ShowError(ErrorBoxText(failure.what()));
    }
}

} // namespace wipora
