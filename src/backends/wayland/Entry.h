#pragma once
// The program's run on Wayland, and what the choice between the systems asks of the compositor.
#include "platform/DialogToolkit.h"

#include <span>
#include <string>

namespace wipora::wayland {

// Whether the compositor WAYLAND_DISPLAY names answers, and whether it offers the layer shell.
struct CompositorOffer {
    bool reached = false;
    bool layerShell = false;
};
CompositorOffer AskCompositor();

// The portable launch on the Wayland backend with these arguments (those after the program's
// name) and the toolkit for the dialog and the boxes, which must start on Wayland; returns the
// exit status.
int Main(std::span<const std::string> args, DialogToolkit& toolkit);

} // namespace wipora::wayland
