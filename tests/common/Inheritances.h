#pragma once
// The ways a process that starts the program can pass SIGINT on so that it would not end it:
// ignored (as a shell starts a background job) or blocked. Each sets its way in this process
// (true) before the program starts, and undoes it (false) after.
#include <signal.h>

#include <array>

namespace wipora::testing {

struct SigintInheritance {
    const char* name;
    void (*pass)(bool set);
};

inline constexpr std::array<SigintInheritance, 2> SigintInheritances{{
    {"ignored", [](bool set) { ::signal(SIGINT, set ? SIG_IGN : SIG_DFL); }},
    {"blocked",
     [](bool set) {
         sigset_t interrupt;
         sigemptyset(&interrupt);
         sigaddset(&interrupt, SIGINT);
         ::sigprocmask(set ? SIG_BLOCK : SIG_UNBLOCK, &interrupt, nullptr);
     }},
}};

} // namespace wipora::testing
