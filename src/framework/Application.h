#pragma once
// The application object's portable part: its title, and the error box and its text rule.
#include <string>
#include <string_view>

namespace wipora {

inline constexpr std::string_view ApplicationTitle = "Wipora Saver";

// The message as the error box shows it: a full stop appended unless it ends with one.
std::string ErrorBoxText(std::string_view message);

// Where a failure is shown: the system's error box (error icon, application title).
class ErrorBox {
public:
    virtual void ShowError(std::string_view text) = 0;

protected:
    ~ErrorBox() = default;
};

} // namespace wipora
