#pragma once
#include "platform/Platform.h"

#include <span>
#include <string>

namespace wipora {

// The program: takes the lock, picks a face from the first argument (args holds the arguments
// after the program's name) and runs it. Returns the exit status: 1 when another instance
// holds the lock, else 0.
int Launch(Platform& platform, std::span<const std::string> args);

} // namespace wipora
