#pragma once
// Which of the two Linux backends a run takes. Free of any system header.
#include "launch/SystemSwitch.h"

#include <optional>

namespace wipora::choice {

// What the choice looks at besides the switch.
struct Session {
    bool waylandDisplay = false; // WAYLAND_DISPLAY is set and its compositor answers
    bool layerShell = false;     // and offers zwlr_layer_shell_v1
    bool x11Display = false;     // DISPLAY is set
    bool x11Only = false;        // the run is one only X11 serves: a preview, a daemon's hack, --help
};

// X11 for a run only X11 serves, whatever was forced; else the forced system; else Wayland where
// its compositor answers and either offers the layer shell or no X display stands beside it
// (where the X11 path could not run at all); else X11.
System ChooseSystem(const std::optional<System>& forced, const Session& session);

} // namespace wipora::choice
