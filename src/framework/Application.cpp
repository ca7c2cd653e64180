/*
 * Finishes error messages with a full stop.
 */
#include "framework/Application.h"

namespace wipora {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Empty text becomes "."; "Why?" becomes "Why?.".
    if (!text.ends_with('.')) text += '.';
    return text;
}

} // namespace wipora
