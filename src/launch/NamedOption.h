#pragma once
// An option taken by its name after one dash or two, anywhere on the command line, as a
// screen-saver daemon's hacks take theirs: "-root" and "--root" alike.
#include <string_view>

namespace wipora {

struct NamedOption {
    std::string_view name;
    // What the usage calls the value that follows it; empty for an option that takes none.
    std::string_view value;
    // Its line in the usage.
    std::string_view help;

    bool TakesValue() const { return !value.empty(); }
};

// The name an argument gives: what follows one dash or two; empty for anything else.
std::string_view NameIn(std::string_view argument);

} // namespace wipora
