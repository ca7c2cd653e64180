#pragma once
// How the scenarios of both systems wait for the program under test: by polling a condition
// up to a timeout, never by sleeping a fixed time and hoping.
#include <chrono>
#include <functional>
#include <thread>

namespace wipora::waiting {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// How long the program may take for something it should do promptly (start, show, exit).
inline constexpr Milliseconds PromptWait = 5s;
// How long the program is watched to show that something does not happen.
inline constexpr Milliseconds QuietWait = 1s;

// Polls the condition every 20 ms until it holds; false when the timeout passed first.
inline bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = PromptWait)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace wipora::waiting
