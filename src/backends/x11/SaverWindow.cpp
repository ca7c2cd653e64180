// The saver's window on X11:
// - saver: an override-redirect window on the root, class hint "TfrmWipora", name "frmWipora";
//   mapped raised and raised again whenever something covers it; keyboard and pointer grabbed
//   once it is mapped (tried again every 100 ms while another client holds a grab)
// - preview: a child of the host window, which ignores input and follows the host's size; the
//   host's destruction (or our window's, which goes with it) ends the message loop
// - hack run: draws straight into the daemon's window or the virtual root, selects no input
//   (the daemon owns it), draws over whatever the window grows to (the picture keeps its first
//   size, the rest in button face), and ends when that window is destroyed; a host id that
//   names no window (0 among them) ends the run at once, with no window of its own and no grab;
//   a window smaller than the primary monitor (a settings program's preview pane) shows the
//   saver's run at the monitor's size shrunk to fit it, each change shrunk where it lies
// - paints imgMain from memory through Framebuffer, the rest in button face; no background
//   of its own, so nothing flickers before the first paint; a tick starts only once the server
//   is done reading imgMain's shared memory
// - key press (modifiers alone too), buttons 1-3 and 8-9 (the wheel is no click, as on
//   Windows), pointer motion, the timer
// - the saver window covers the monitors' bounding box (the platform's Monitors); the parts of it
//   that no monitor shows are drawn and never seen
// Missing: only TrueColor visuals are drawn (any depth and byte order); on any other the window
// cannot be made and the launch reports it. The monitors as they were at the start stay
// covered; a monitor added, removed or moved while the saver runs is not followed.
#include "backends/x11/SaverWindow.h"

#include "backends/x11/DisplayContext.h"
#include "backends/x11/ErrorTrap.h"
#include "pixels/Shrinking.h"
#include "platform/Platform.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <string>

namespace wipora::x11 {
namespace {

constexpr auto GrabRetry = std::chrono::milliseconds(100);

// A window of ours in `parent`, at the bounds it has until the form sizes it.
::Window CreateDesignWindow(Display* display, ::Window parent, unsigned long valueMask, XSetWindowAttributes& attributes)
{
    const Rect& design = SaverWindowDesignBounds;
    return XCreateWindow(display, parent, design.x, design.y, static_cast<unsigned>(design.w), static_cast<unsigned>(design.h), 0,
                         CopyFromParent, InputOutput, CopyFromParent, valueMask, &attributes);
}

bool IsClick(unsigned button) { return (button >= Button1 && button <= Button3) || button == 8 || button == 9; }

} // namespace

X11SaverWindow::WindowHandle::~WindowHandle()
{
    // A window that already went with its parent gives only a counted error.
    if (display_) XDestroyWindow(display_, id_);
}

void X11SaverWindow::WindowHandle::Own(Display* display, ::Window window)
{
    display_ = display;
    id_ = window;
}

X11SaverWindow::X11SaverWindow(ErrorBox& errors, DisplayContext& context, SaverWindowEvents& events, const WindowParams& params)
    : SaverWindowBase(errors, events),
      context_(context),
      display_(context.Connected().Get())
{
    if (params.child) CreatePreview(static_cast<::Window>(params.parent));
    else if (context.Hosted()) UseHost(context.HackHostWindow());
    else CreateSaver();
    XWindowAttributes attributes{};
    if (!gone_ && XGetWindowAttributes(display_, window_.Id(), &attributes)) {
        size_ = {0, 0, attributes.width, attributes.height};
        framebuffer_.emplace(context.Connected(), window_.Id(), attributes);
    } else {
        gone_ = true;
    }
    context_.SetSaverWindow(this);
    ApplyCursor();
}

X11SaverWindow::~X11SaverWindow()
{
    context_.SetSaverWindow(nullptr);
    if (blankCursor_) XFreeCursor(display_, blankCursor_);
    if (host_ && !gone_) XSelectInput(display_, host_, NoEventMask);
    framebuffer_.reset();
    XFlush(display_);
}

void X11SaverWindow::CreateSaver()
{
    kind_ = Kind::Saver;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    attributes.event_mask = KeyPressMask | ButtonPressMask | PointerMotionMask | ExposureMask | StructureNotifyMask | VisibilityChangeMask;
    window_.Own(display_,
                CreateDesignWindow(display_, DefaultRootWindow(display_), CWOverrideRedirect | CWBackPixmap | CWEventMask, attributes));
    char name[] = "wipora";
    std::string windowClass(SaverWindowClass);
    XClassHint hint{name, windowClass.data()};
    XSetClassHint(display_, window_.Id(), &hint);
    XStoreName(display_, window_.Id(), SaverWindowCaption);
}

void X11SaverWindow::CreatePreview(::Window host)
{
    kind_ = Kind::Preview;
    host_ = host;
    // The host may be gone already, or go while we are made; then the window is gone at once
    // and the loop ends before it begins.
    ErrorTrap trap(display_);
    XSelectInput(display_, host_, StructureNotifyMask);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    window_.Own(display_, CreateDesignWindow(display_, host_, CWBackPixmap | CWEventMask, attributes));
    gone_ = trap.Caught();
}

void X11SaverWindow::UseHost(::Window host)
{
    kind_ = Kind::Hosted;
    host_ = host;
    window_.Borrow(host);
    ErrorTrap trap(display_);
    XSelectInput(display_, host_, ExposureMask | StructureNotifyMask);
    gone_ = trap.Caught();
}

void X11SaverWindow::SetBounds(const Rect& bounds)
{
    if (gone_) return;
    // A host's window keeps the size its owner gave it; the image goes where the bounds would
    // have put it. Only the root as host has monitors that may not start at its corner.
    if (kind_ == Kind::Hosted) {
        if (const Surface* image = Image()) SetImage(*image, {bounds.x, bounds.y, image->Width(), image->Height()});
        return;
    }
    XMoveResizeWindow(display_, window_.Id(), bounds.x, bounds.y, static_cast<unsigned>(std::max(1, bounds.w)),
                      static_cast<unsigned>(std::max(1, bounds.h)));
    size_ = {0, 0, bounds.w, bounds.h};
}

void X11SaverWindow::ImagePlaced()
{
    if (shown_) Paint(size_);
}

void X11SaverWindow::Present(const Rect& changed)
{
    if (!shown_) return;
    if (!Miniature()) {
        Paint(InWindow(changed));
        return;
    }
    const Rect fitted = Fitted();
    const Rect shrunk = ShrunkRect(changed, Image()->Width(), Image()->Height(), fitted.w, fitted.h);
    Paint({fitted.x + shrunk.x, fitted.y + shrunk.y, shrunk.w, shrunk.h});
}

void X11SaverWindow::SetTimer(int intervalMs) { timer_.Set(intervalMs); }

void X11SaverWindow::Show()
{
    if (gone_) return;
    shown_ = true;
    switch (kind_) {
    case Kind::Saver:
        XMapRaised(display_, window_.Id());
        break;
    case Kind::Preview:
        XMapWindow(display_, window_.Id());
        break;
    // The daemon's window is mapped already and sends no first exposure for us.
    case Kind::Hosted:
        Paint(size_);
        break;
    }
    XFlush(display_);
}

void X11SaverWindow::Paint(const Rect& area)
{
    const Rect clipped = Intersection(area, size_);
    if (gone_ || clipped.Empty()) return;
    if (Miniature()) PaintMiniature(clipped);
    else framebuffer_->Draw(Image(), Parts(clipped));
}

bool X11SaverWindow::Miniature() const { return kind_ == Kind::Hosted && Image() && context_.Miniature(); }

Rect X11SaverWindow::Fitted() const { return FittedInto(Image()->Width(), Image()->Height(), size_.w, size_.h); }

void X11SaverWindow::PaintMiniature(const Rect& area)
{
    // The image as large as the window holds it, shrunk where the area shows it; the rest in the
    // button face, as beside any image.
    const Rect fitted = Fitted();
    const PaintParts parts = SplitArea(area, fitted);
    const Surface piece = ShrunkPart(*Image(), fitted.w, fitted.h, parts.from);
    framebuffer_->Draw(&piece, {parts.shown, piece.Bounds(), parts.rest});
}

void X11SaverWindow::TakeInput()
{
    const ::Window window = window_.Id();
    if (!keyboardGrabbed_)
        keyboardGrabbed_ = XGrabKeyboard(display_, window, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (!pointerGrabbed_)
        pointerGrabbed_ = XGrabPointer(display_, window, True, ButtonPressMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
                                       None, CurrentTime) == GrabSuccess;
    // Until the keyboard is ours, the focus at least brings keys here.
    if (!keyboardGrabbed_) XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    if (keyboardGrabbed_ && pointerGrabbed_) nextGrab_.reset();
    else nextGrab_ = Clock::now() + GrabRetry;
}

void X11SaverWindow::HandleEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.window == window_.Id()) Paint({event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height});
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == window_.Id()) size_ = {0, 0, event.xconfigure.width, event.xconfigure.height};
        // The preview covers its host at every size; its own ConfigureNotify and Expose follow.
        else if (kind_ == Kind::Preview && event.xconfigure.window == host_)
            XResizeWindow(display_, window_.Id(), static_cast<unsigned>(event.xconfigure.width),
                          static_cast<unsigned>(event.xconfigure.height));
        break;
    case MapNotify:
        if (kind_ == Kind::Saver && event.xmap.window == window_.Id()) TakeInput();
        break;
    case VisibilityNotify:
        if (event.xvisibility.state != VisibilityUnobscured) XRaiseWindow(display_, window_.Id());
        break;
    case KeyPress: {
        XKeyEvent key = event.xkey;
        KeyDown(static_cast<int>(XLookupKeysym(&key, 0)));
        break;
    }
    case ButtonPress:
        if (IsClick(event.xbutton.button)) Click(event.xbutton.x, event.xbutton.y);
        break;
    case MotionNotify:
        MouseMove(event.xmotion.x, event.xmotion.y);
        break;
    case DestroyNotify:
        if (!gone_ && (event.xdestroywindow.window == window_.Id() || event.xdestroywindow.window == host_)) {
            gone_ = true;
            Destroyed();
        }
        break;
    default:
        break;
    }
}

std::optional<X11SaverWindow::Clock::time_point> X11SaverWindow::NextWake() const
{
    std::optional<Clock::time_point> next = timer_.Next();
    if (nextGrab_ && (!next || *nextGrab_ < *next)) next = nextGrab_;
    return next;
}

void X11SaverWindow::Wake()
{
    const auto now = Clock::now();
    if (nextGrab_ && now >= *nextGrab_) TakeInput();
    if (timer_.TakeDue(now)) {
        // The tick draws into imgMain, which the server may still be reading.
        if (framebuffer_) framebuffer_->WaitForServer();
        Tick();
    }
}

Cursor X11SaverWindow::BlankCursor()
{
    if (!blankCursor_) {
        const char noBits[1] = {0};
        const Pixmap bitmap = XCreateBitmapFromData(display_, window_.Id(), noBits, 1, 1);
        XColor black{};
        blankCursor_ = XCreatePixmapCursor(display_, bitmap, bitmap, &black, &black, 0, 0);
        XFreePixmap(display_, bitmap);
    }
    return blankCursor_;
}

void X11SaverWindow::ApplyCursor()
{
    if (gone_ || kind_ != Kind::Saver || context_.Connected().HasXFixes()) return;
    if (context_.CursorHidden()) XDefineCursor(display_, window_.Id(), BlankCursor());
    else XUndefineCursor(display_, window_.Id());
}

} // namespace wipora::x11
