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
        // Shown as the launch shows its start-up errors, and ended the same way.
        wipora::x11::X11Platform().ShowError(wipora::ErrorBoxText(failure.what()));
        return 0;
    }
    wipora::x11::X11Platform platform(run.host, run.overrides);
    return wipora::Launch(platform, run.args);
}
