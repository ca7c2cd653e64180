#pragma once
// The program's run on X11, from the command line main was given (backends/linux picks it).

namespace wipora::x11 {

int Main(int argc, char** argv);

} // namespace wipora::x11
