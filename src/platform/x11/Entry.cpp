// The program's entry on X11: the hack options of a screen-saver daemon taken out of the
// command line first, then the portable launch with what is left.
#include "launch/Launch.h"
#include "platform/Application.h"
#include "platform/x11/HackOptions.h"
#include "platform/x11/Platform.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* windowVariable = std::getenv("XSCREENSAVER_WINDOW");
    wipora::x11::HackRun run;
    try {
        run = wipora::x11::ParseHackRun(args, windowVariable ? windowVariable : "");
    } catch (const std::exception& failure) {
        // Only hack options are refused here, so this is a daemon's run: the error goes where a
        // daemon shows what its hacks print (no box that would sit unseen under its window),
        // and the run ends as the launch ends after a start-up error.
        wipora::x11::X11Platform({wipora::x11::HackHost::Kind::VirtualRoot}).ShowError(wipora::ErrorBoxText(failure.what()));
        return 0;
    }
    wipora::x11::X11Platform platform(run.host, run.overrides);
    return wipora::Launch(platform, run.args);
}
