#pragma once
// What both Linux backends take from the user's session: the home folder, and a line on stderr
// for a message that has no box to go in.
#include <string>
#include <string_view>

namespace wipora::posix {

// HOME, else the user database's; empty when neither knows.
std::string HomeFolder();

// The message as one line on stderr, after the application title, capped and escaped as
// LogLine makes it.
void PrintLine(std::string_view text);

} // namespace wipora::posix
