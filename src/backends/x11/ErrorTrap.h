#pragma once
// X errors. Xlib reports them asynchronously through one process-wide function, whose default
// prints and exits on the first. Ours counts them instead: a window that went away under a
// request (a preview host closed a moment ago, a window gone during the saver lookup) is an
// ordinary event here, never a crash. Code that must know whether its own requests failed
// opens an ErrorTrap around them.
#include <X11/Xlib.h>

namespace wipora::x11 {

// Installs the error handlers; once, before the first request.
void InstallErrorHandlers();
// Installs again the handler of a lost display, which ends the run with 0: GTK puts its own in
// when it starts, which exits with 1, the status that tells the hosts another instance runs.
void InstallDisplayLostHandler();

class ErrorTrap {
public:
    // Settles earlier requests first, so that their errors are not counted here.
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request made since the trap opened failed; waits for the server's answers.
    bool Caught();

private:
    Display* display_;
    unsigned long errorsBefore_;
};

} // namespace wipora::x11
