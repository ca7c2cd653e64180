#pragma once
// The program's run on X11, from the command line main was given (backends/linux picks it), with
// the toolkit for the dialog and the boxes it gives.
#include "platform/DialogToolkit.h"

namespace wipora::x11 {

int Main(int argc, char** argv, DialogToolkit& toolkit);

} // namespace wipora::x11
