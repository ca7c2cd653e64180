#include "backends/x11/ErrorTrap.h"

#include <unistd.h>

#include <cstdio>

namespace wipora::x11 {
namespace {

// Xlib's handlers take no context, so what they record lives here, once per process.
unsigned long errorCount = 0;
int trapsOpen = 0;

int RecordError(Display* display, XErrorEvent* error)
{
    ++errorCount;
    // A window or drawable that is gone is the expected race; anything else outside a trap is
    // a fault of ours worth a line.
    if (trapsOpen == 0 && error->error_code != BadWindow && error->error_code != BadDrawable) {
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "wipora: X error: %s (request %d)\n", text, error->request_code);
    }
    return 0;
}

// The display connection is gone (the server ended or reset): there is nothing left to show or
// to wait for.
int DisplayLost(Display*) { ::_exit(0); }

} // namespace

void InstallErrorHandlers()
{
    XSetErrorHandler(&RecordError);
    InstallDisplayLostHandler();
}

void InstallDisplayLostHandler() { XSetIOErrorHandler(&DisplayLost); }

ErrorTrap::ErrorTrap(Display* display) : display_(display)
{
    XSync(display_, False);
    errorsBefore_ = errorCount;
    ++trapsOpen;
}

ErrorTrap::~ErrorTrap() { --trapsOpen; }

bool ErrorTrap::Caught()
{
    XSync(display_, False);
    return errorCount != errorsBefore_;
}

} // namespace wipora::x11
