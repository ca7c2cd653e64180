// The program's run on X11 (backends/linux/Main.cpp picks it):
// - the hack options of a screen-saver daemon taken out of the command line first; their faults
//   end an ordinary run in the error box and are only reported in a hosted one, one line each
// - the usage on stdout for "--help" and "-h", before the lock, any window or the settings file
// - then the portable launch with what is left
// Missing: nothing known.
#include "backends/x11/Entry.h"

#include "backends/x11/Platform.h"
#include "framework/Application.h"
#include "launch/HackOptions.h"
#include "launch/Launch.h"
#include "launch/Usage.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int wipora::x11::Main(int argc, char** argv, DialogToolkit& toolkit)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* windowVariable = std::getenv("XSCREENSAVER_WINDOW");
    const wipora::HackRun run = wipora::ParseHackRun(args, windowVariable ? windowVariable : "");
    wipora::x11::X11Platform platform(toolkit, run.host);
    // Someone at a terminal asked what the program takes: an answer there, not the dialog that
    // the switch table opens for what it does not know, and whatever else the line holds.
    if (wipora::UsageAsked(run)) {
        std::fputs(wipora::UsageText(platform.SettingsPath()).c_str(), stdout);
        return 0;
    }
    if (!run.faults.empty()) {
        // A host restarts a hack that ends, at once and for ever: there each fault is reported
        // where the host shows what its hacks print, and the run goes on without it.
        if (!run.host.Hosted()) {
            platform.ShowError(wipora::ErrorBoxText(run.faults.front().shown));
            return 0;
        }
        for (const wipora::HackFault& fault : run.faults) platform.ShowError(wipora::ErrorBoxText(fault.line));
    }
    return wipora::Launch(platform, run);
}
