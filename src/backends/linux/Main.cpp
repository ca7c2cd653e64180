// The native program's entry: one program, wipora, on either Linux backend.
// - SIGTERM and SIGINT end the process on both, whatever disposition or mask it inherited
// - X11 for what only X11 serves: the preview ("/p"), a screen-saver daemon's hack run, the
//   usage
// - else "--x11" or "--wayland" (one dash or two), taken out of the line, picks the backend
// - else Wayland where WAYLAND_DISPLAY names a compositor that answers and offers the layer
//   shell, or where no DISPLAY stands beside it; X11 otherwise
// - built without the Wayland backend (WIPORA_WAYLAND off), X11 always
// - the dialog and the boxes in GTK on either, which this entry hands to the backend it picks
// Missing: nothing known.
#include "backends/gtk/Toolkit.h"
#include "backends/linux/SystemChoice.h"
#if WIPORA_WAYLAND
#include "backends/wayland/Entry.h"
#endif
#include "backends/x11/Entry.h"
#include "launch/HackOptions.h"
#include "launch/Launch.h"
#include "launch/Usage.h"

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace wipora;
using choice::System;

bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether only X11 serves this command line.
bool X11Only(const std::vector<std::string>& args)
{
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    const HackRun run = ParseHackRun(args, window ? window : "");
    const bool preview = !run.args.empty() && ModeFor(run.args.front()) == LaunchMode::Preview;
    return run.host.Hosted() || run.overrides != OptionOverrides{} || !run.faults.empty() || preview || UsageAsked(run);
}

} // namespace

int main(int argc, char** argv)
{
    // A daemon (the XScreenSaver daemon, an idle daemon) ends a saver with SIGTERM and counts on
    // it working, and Ctrl-C at a terminal ends a saver started there, whatever disposition or
    // mask the process that started it passed on (a shell starts a background job with SIGINT
    // ignored): on either system.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT}) {
        ::signal(signal, SIG_DFL);
        sigaddset(&ending, signal);
    }
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);

    const std::vector<std::string> given(argv + 1, argv + argc);
    const choice::SystemSwitch taken = choice::TakeSystemSwitch(given);
    choice::Session session;
    session.x11Only = X11Only(taken.args);
    session.x11Display = Set("DISPLAY");
#if WIPORA_WAYLAND
    // The compositor is asked only when the choice hangs on it.
    if (!taken.forced && !session.x11Only && Set("WAYLAND_DISPLAY")) {
        const wayland::CompositorOffer offer = wayland::AskCompositor();
        session.waylandDisplay = offer.reached;
        session.layerShell = offer.layerShell;
    }
    if (choice::ChooseSystem(taken.forced, session) == System::Wayland) {
        // Only GDK's Wayland backend: a GDK_BACKEND of the environment must not take the
        // dialog to X11.
        gtk::GtkToolkit toolkit("wayland");
        return wayland::Main(taken.args, toolkit);
    }
#endif
    // The X11 run reads its own command line, less the switch.
    std::vector<char*> line{argv[0]};
    for (const std::string& arg : taken.args) line.push_back(const_cast<char*>(arg.c_str()));
    line.push_back(nullptr);
    gtk::GtkToolkit toolkit;
    return x11::Main(static_cast<int>(line.size()) - 1, line.data(), toolkit);
}
