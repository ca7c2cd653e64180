/*
 * Strips one or two leading dashes from an argument to leave an option's name.
 */
#include "launch/NamedOption.h"

namespace wipora {

std::string_view NameIn(std::string_view argument)
{
    if (!argument.starts_with('-')) return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

} // namespace wipora
