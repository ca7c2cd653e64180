#include "launch/Usage.h"

#include <string_view>

namespace wipora {
namespace {

constexpr std::string_view UsageBeforeSettingsFile = R"(Usage: wipora [--x11 | --wayland] [/s | /c | /p WINDOW | /a]
       wipora --root | --window-id WINDOW [--standard | --random] [--slow | --fast] [--power N]
       wipora --help | -h

Wipora Saver freezes a snapshot of the desktop and wipes it darker, row by row.

Switches (the first argument):
  /s, -s, /S, -S        run the saver over the whole screen; a key, a click or a move of the
                        pointer by exactly 2 pixels ends it
  /c, -c                open the settings dialog, as any other first argument does, and none
  /p WINDOW, -p WINDOW  show the title picture inside the X window WINDOW (decimal, or
                        hexadecimal after 0x) until that window goes
  /a                    answer that the saver has no passwords
  --help, -h            print this and exit

The system (one dash or two, anywhere on the command line):
  --wayland, -wayland   run on Wayland: the saver covers every output of a wlroots compositor
                        (sway and its kin) through its layer shell, over each output's snapshot
                        by screencopy; where the compositor lacks them, a line on stderr says
                        so and the saver ends with 1
  --x11, -x11           run on X11 (under XWayland it sees only the X clients)
Without either: Wayland where WAYLAND_DISPLAY names a compositor that offers the layer shell,
or where no DISPLAY stands beside it; X11 otherwise. The preview, the hack options and this
text are X11's whatever is given.

Hack options, for a screen-saver daemon (one dash or two, anywhere on the command line):
  -root, --root                  draw in the daemon's window (XSCREENSAVER_WINDOW), or on
                                 the root window
  -window-id, --window-id WINDOW draw in the window WINDOW
  -standard, --standard          rows from the top down
  -random, --random              rows at random heights
  -slow, --slow                  a step every 100 ms
  -fast, --fast                  a step every 10 ms
  -power, --power N              wiping power N, 0 to 10
A host's run (-root, -window-id, or XSCREENSAVER_WINDOW set) takes its settings from these
options alone, with the defaults (standard, fast, power 7) for what they leave out, and reads no
settings file; a run of your own (/s) takes the settings file's, each option replacing its
value for that run only. None is ever written to the file. A host's run reports each option it
cannot take, one line each on standard error, and goes on without it.

Settings file (only the settings dialog writes it):
  )";

constexpr std::string_view UsageAfterSettingsFile = R"(
  by the rule $XDG_CONFIG_HOME/wipora/Wipora.ini, or ~/.config/wipora/Wipora.ini where
  XDG_CONFIG_HOME is unset or not an absolute path

Exit status: 1 when another instance runs for you on this display, otherwise 0.
More in wipora(6).
)";

} // namespace

bool UsageAsked(const HackRun& run)
{
    if (run.host.Hosted() || run.args.empty()) return false;
    const std::string& first = run.args.front();
    return first == "--help" || first == "-h";
}

std::string UsageText(const std::filesystem::path& settingsFile)
{
    return std::string(UsageBeforeSettingsFile) + settingsFile.string() + std::string(UsageAfterSettingsFile);
}

} // namespace wipora
