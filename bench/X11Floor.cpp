// The floor under any saver that shows a frame every 10 ms on X11: a full-screen window over a
// shared image, woken by the clock at each tick, reading what the server sent, and putting one
// rectangle of the tight present's size (283 x 170, moving) with its completion asked for, as
// the saver's lean loop does, with no drawing at all. bench/x11-side-by-side runs it beside the
// saver and decayscreen; it runs until a signal ends it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr long TickNs = 10'000'000;
constexpr int PresentWidth = 283, PresentHeight = 170;

void Advance(timespec& at)
{
    at.tv_nsec += TickNs;
    if (at.tv_nsec >= 1'000'000'000) {
        at.tv_nsec -= 1'000'000'000;
        ++at.tv_sec;
    }
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "x11-floor: no display with MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    XSelectInput(display, window, KeyPressMask | ButtonPressMask | PointerMotionMask);
    XMapRaised(display, window);

    XShmSegmentInfo segment{};
    XImage* image =
        XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, nullptr, &segment, width, height);
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    std::memset(image->data, 0x40, static_cast<std::size_t>(image->bytes_per_line) * height);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    const int completion = XShmGetEventBase(display) + ShmCompletion;
    XShmPutImage(display, window, gc, image, 0, 0, 0, 0, width, height, False);
    XFlush(display);

    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    bool putPending = false;
    for (int x = width;; x -= 3) {
        Advance(next);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == completion) putPending = false;
        }
        if (putPending) continue;
        if (x < -PresentWidth) x = width;
        const int left = x < 0 ? 0 : x;
        const int w = (x + PresentWidth > width ? width : x + PresentWidth) - left;
        if (w > 0) {
            XShmPutImage(display, window, gc, image, left, height / 2, left, height / 2, w, PresentHeight, True);
            putPending = true;
        }
        XFlush(display);
    }
}
