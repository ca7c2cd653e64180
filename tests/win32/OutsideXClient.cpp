// An X client of its own, which the Windows tests start from inside Wine (Wine starts a Unix
// program as it starts its own): it does to an X window what another client can do to any
// window on the display.
//   outside-x-client destroy WINDOW  destroys it (as `xdotool windowclose` does)
//   outside-x-client kill WINDOW     cuts the connection of the client that made it (as xkill
//                                    or a window manager's force close does)
// WINDOW is the X window's id, decimal or 0x-hexadecimal. Exits 0 once the server has done it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string_view action = argc == 3 ? argv[1] : "";
    char* end = nullptr;
    const ::Window window = argc == 3 ? std::strtoul(argv[2], &end, 0) : 0;
    if ((action != "destroy" && action != "kill") || window == 0 || *end != '\0') {
        std::fprintf(stderr, "usage: outside-x-client destroy|kill WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "outside-x-client: cannot open the display %s\n", XDisplayName(nullptr));
        return 1;
    }
    if (action == "destroy") XDestroyWindow(display, window);
    else XKillClient(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
