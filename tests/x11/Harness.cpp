/*
 * Runs the program under test as a child process and observes it from outside through a separate X
 * connection. WiporaProcess gives a run its own temporary folder, which holds the configuration
 * and the captured stdout and stderr, and tracks the child until it has been reaped. TestDisplay
 * searches the window tree, reads pixels back, shows pictures of its own, sends key, button and
 * pointer input, and resizes the screen. Checks that depend on the program's progress poll through
 * WaitUntil, since the two processes run independently. Pictures are compared after a round trip
 * through the visual's pixel format, because a shallow screen cannot show each colour exactly.
 */
#include "Harness.h"

#include "../common/ExpectedMessages.h"
#include "pixels/Dib.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace wipora::x11test {

// ---------------------------------------------------------------------------------------------

WiporaProcess::WiporaProcess(std::optional<std::string_view> settings)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/wipora-x11-XXXXXX";
    folder_ = ::mkdtemp(name);
    configHome_ = folder_ / "config";
    std::filesystem::create_directories(configHome_ / "wipora");
    // Without settings no ini file exists at all, which differs from passing an empty text: that
    // creates an empty file.
    if (settings) std::ofstream(configHome_ / "wipora" / "Wipora.ini", std::ios::binary) << *settings;
}

WiporaProcess::~WiporaProcess()
{
    // A recorded exit or signal means Running() has already reaped the child. Otherwise it is
    // killed and reaped here, before the folder is removed, so that it cannot go on writing into a
    // folder being deleted.
    if (pid_ > 0 && !status_ && !signalled_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Launches the child with its output redirected into the folder. Pairs in environment replace
// inherited variables of the same name, and a pair with an empty value removes the variable. The
// assertions return from Start alone, so the calling test carries on after a failure unless it
// checks for one.
void WiporaProcess::Start(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& environment)
{
    ASSERT_EQ(pid_, -1) << "started twice";
    std::vector<std::string> argv{WIPORA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // The inherited environment, less what is set here and what a daemon would set.
    std::vector<std::pair<std::string, std::string>> set{{"XDG_CONFIG_HOME", configHome_.string()}, {"XSCREENSAVER_WINDOW", ""}};
    set.insert(set.end(), environment.begin(), environment.end());
    std::vector<std::string> env;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        // The "=" belongs to the comparison: without it, replacing HOME would also drop a variable
        // such as HOMEPAGE.
        const bool replaced = std::any_of(set.begin(), set.end(), [&](const auto& pair) { return entry.starts_with(pair.first + "="); });
        if (!replaced) env.emplace_back(entry);
    }
    // Empty values are left out here after their inherited entries were dropped above, so
    // XSCREENSAVER_WINDOW is absent from the child's environment unless the caller supplies a
    // value.
    for (const auto& [name, value] : set)
        if (!value.empty()) env.push_back(name + "=" + value);

    // Builds the null-terminated pointer array that posix_spawn expects. The pointers refer into
    // the strings themselves, so argv and env must stay alive and unchanged until the spawn call
    // returns.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (folder_ / "stdout").string();
    const std::string errors = (folder_ / "stderr").string();
    // Descriptors 1 and 2 are opened in the child, so the test's own output is untouched. Errors()
    // and Output() read these files by the same names.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int failed = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(failed, 0) << "cannot start " << argv[0];
}

// Polls without blocking. waitpid hands over an exit only once, so the result is stored in status_
// or signalled_, and later calls answer from there without asking again.
bool WiporaProcess::Running()
{
    if (pid_ <= 0 || status_ || signalled_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
    else signalled_ = true;
    return false;
}

void WiporaProcess::Signal(int signal)
{
    if (pid_ > 0) ::kill(pid_, signal);
}

// Empty both when the time runs out and when a signal ended the program; a value means that it
// exited by itself. Running() fills in status_ while this polls.
std::optional<int> WiporaProcess::WaitForExit(Milliseconds timeout)
{
    WaitUntil([&] { return !Running(); }, timeout);
    return status_;
}

// Writes the file into a home folder inside the temporary one and returns the pair to hand to
// Start() as part of its environment. Calling it without passing the pair on has no effect on the
// child.
std::pair<std::string, std::string> WiporaProcess::HomeAllowingDesktopImages() const
{
    const std::filesystem::path home = folder_ / "home";
    std::filesystem::create_directories(home);
    std::ofstream(home / ".xscreensaver") << "grabDesktopImages: True\n";
    return {"HOME", home.string()};
}

std::string WiporaProcess::Errors() const { return FileText(folder_ / "stderr"); }
std::string WiporaProcess::Output() const { return FileText(folder_ / "stdout"); }

// The process object is local: a program still running at the timeout is killed on return, and its
// captured output is deleted with the folder. Tests that need the output must hold a WiporaProcess
// themselves.
std::optional<int> RunToEnd(const std::vector<std::string>& args, Milliseconds timeout)
{
    WiporaProcess program;
    program.Start(args);
    return program.WaitForExit(timeout);
}

// ---------------------------------------------------------------------------------------------

TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr))
{
    if (!display_) throw std::runtime_error("no display: run the tests through tests/x11/isolated");
    // Windows of the program vanish while we look; that is no failure of ours.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The channel layout is taken once from the default visual, the same one MakePixmap draws
    // with, so Encode and Decode agree with what the server stores.
    const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    red_ = ChannelOf(visual->red_mask);
    green_ = ChannelOf(visual->green_mask);
    blue_ = ChannelOf(visual->blue_mask);
}

// Splits a mask into its position and its largest value. The mask 0xF800 gives shift 11 and max
// 31; 0xFF0000 gives shift 16 and max 255.
TestDisplay::Channel TestDisplay::ChannelOf(unsigned long mask)
{
    const int shift = std::countr_zero(mask);
    return {shift, mask >> shift};
}

// Scales each 8-bit channel to the range of the visual, rounding to nearest, and moves it into
// place. The division binds tighter than the shift. With max 31, the value 200 becomes (200 * 31 +
// 127) / 255 = 24.
unsigned long TestDisplay::Encode(std::uint32_t bgr) const
{
    const auto scale = [](std::uint32_t value, const Channel& channel) { return (value * channel.max + 127) / 255 << channel.shift; };
    return scale(bgr >> 16 & 0xFF, red_) | scale(bgr >> 8 & 0xFF, green_) | scale(bgr & 0xFF, blue_);
}

// The reverse of Encode, again rounded to nearest. With max 31, the stored 24 becomes (24 * 255 +
// 15) / 31 = 197, not the original 200.
std::uint32_t TestDisplay::Decode(unsigned long pixel) const
{
    const auto scale = [pixel](const Channel& channel) {
        return static_cast<std::uint32_t>(((pixel >> channel.shift & channel.max) * 255 + channel.max / 2) / channel.max);
    };
    return Bgr(scale(red_), scale(green_), scale(blue_));
}

// Sends each pixel through Encode and Decode, giving the picture that Read() should return once it
// is on screen. Comparing with the original instead would fail on visuals with fewer than 8 bits
// per channel.
Surface TestDisplay::AsShown(const Surface& picture) const
{
    return testing::Drawn(picture.Width(), picture.Height(), [&](int x, int y) { return Decode(Encode(picture.Pixel(x, y))); });
}

TestDisplay::~TestDisplay() { XCloseDisplay(display_); }

// The size is asked of the server each time, because Xlib's own DisplayWidth value can be stale
// after ResizeScreen. A failed query gives 0.
int TestDisplay::Width() const { return Geometry(Root()).value_or(Rect{}).w; }
int TestDisplay::Height() const { return Geometry(Root()).value_or(Rect{}).h; }

// Copies what is visible in the area, whichever windows it belongs to, since the root is read with
// its inferiors. XGetImage fails if the area reaches outside the screen; the surface is then
// returned without any pixels set.
Surface TestDisplay::Read(const Rect& area) const
{
    XImage* image =
        XGetImage(display_, Root(), area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    Surface pixels(area.w, area.h);
    if (!image) return pixels;
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) pixels.SetPixel(x, y, Decode(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return pixels;
}

// The caller owns the returned pixmap and has to free it.
Pixmap TestDisplay::MakePixmap(const Surface& picture)
{
    const int screen = DefaultScreen(display_);
    const Pixmap pixmap = XCreatePixmap(display_, Root(), static_cast<unsigned>(picture.Width()), static_cast<unsigned>(picture.Height()),
                                        static_cast<unsigned>(DefaultDepth(display_, screen)));
    // Created without data first, so that Xlib works out bytes_per_line for this depth and
    // padding; the buffer size depends on it.
    XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap,
                                 0, nullptr, static_cast<unsigned>(picture.Width()), static_cast<unsigned>(picture.Height()), 32, 0);
    // XDestroyImage frees it.
    image->data =
        static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(picture.Height())));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) XPutPixel(image, x, y, Encode(picture.Pixel(x, y)));
    const GC gc = XCreateGC(display_, pixmap, 0, nullptr);
    XPutImage(display_, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture.Width()), static_cast<unsigned>(picture.Height()));
    XFreeGC(display_, gc);
    XDestroyImage(image);
    XSync(display_, False);
    return pixmap;
}

::Window TestDisplay::ShowPicture(const Surface& picture, const Rect& place)
{
    const Pixmap pixmap = MakePixmap(picture);
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or decorating the window, so it appears exactly at place.
    attributes.override_redirect = True;
    attributes.background_pixmap = pixmap;
    const ::Window window =
        XCreateWindow(display_, Root(), place.x, place.y, static_cast<unsigned>(place.w), static_cast<unsigned>(place.h), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixmap, &attributes);
    // The server keeps the pixmap for as long as the window's background uses it, so our reference
    // can go at once.
    XFreePixmap(display_, pixmap);
    XMapRaised(display_, window);
    XSync(display_, False);
    // A background pixmap repeats when the window is larger than the picture, so just the first
    // tile is compared. A 64x64 picture in a 100x100 window is checked over 64x64.
    const Rect shown{0, 0, std::min(place.w, picture.Width()), std::min(place.h, picture.Height())};
    const Surface expected = AsShown(Crop(picture, shown));
    // Mapping and painting take time, so this polls until the pixels arrive. The window is
    // returned even if the wait runs out.
    WaitUntil([&] { return Equal(expected, Read({place.x, place.y, shown.w, shown.h})); });
    return window;
}

void TestDisplay::Destroy(::Window window)
{
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

// Direct children, from the bottom of the stacking order to the top. A window that has vanished
// gives an empty list.
std::vector<::Window> TestDisplay::Children(::Window parent) const
{
    ::Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return {};
    std::vector<::Window> found(children, children + count);
    XFree(children);
    return found;
}

// Walks the tree below the root, testing all children of a window before going deeper; the root
// itself is not tested. The last child pushed is expanded next, so with A below B, the order is A,
// B, the children of B, then those of A.
std::optional<::Window> TestDisplay::FindFirst(const std::function<bool(::Window)>& match) const
{
    std::vector<::Window> pending{Root()};
    while (!pending.empty()) {
        const ::Window window = pending.back();
        pending.pop_back();
        for (const ::Window child : Children(window)) {
            if (match(child)) return child;
            pending.push_back(child);
        }
    }
    return std::nullopt;
}

std::optional<::Window> TestDisplay::FindByClass(std::string_view windowClass) const
{
    return FindFirst([&](::Window window) {
        XClassHint hint{};
        if (!XGetClassHint(display_, window, &hint)) return false;
        const bool match = hint.res_class && windowClass == hint.res_class;
        // Xlib allocates both strings separately, so both are released before returning, whether
        // or not the class matched.
        XFree(hint.res_name);
        XFree(hint.res_class);
        return match;
    });
}

std::string TestDisplay::Title(::Window window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False), utf8 = XInternAtom(display_, "UTF8_STRING", False);
    // The length counts 32-bit units, so up to 4096 bytes of the title are read. Without data, the
    // older WM_NAME is tried below.
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
        std::string title(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    char* plain = nullptr;
    if (!XFetchName(display_, window, &plain) || !plain) return {};
    std::string title(plain);
    XFree(plain);
    return title;
}

std::optional<::Window> TestDisplay::FindTitled(std::string_view title) const
{
    // Unmapped windows may carry the same title, so visibility is required too.
    return FindFirst([&](::Window window) { return Title(window) == title && Viewable(window); });
}

std::optional<::Window> TestDisplay::WaitForTitled(std::string_view title, Milliseconds timeout) const
{
    std::optional<::Window> found;
    WaitUntil([&] { return (found = FindTitled(title)).has_value(); }, timeout);
    return found;
}

// True means that a box appeared and was asked to close, not that it has closed already.
bool TestDisplay::DismissMessageBox()
{
    const auto box = WaitForTitled(expected::ProgramTitle);
    if (box) AskToClose(*box);
    return box.has_value();
}

// Sends the message a window manager sends when the user closes a window, so the program can run
// its normal closing path. With an empty event mask, it goes to the client that created the
// window.
void TestDisplay::AskToClose(::Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// The position is relative to the parent window; use PlaceOnScreen for root coordinates. Empty if
// the window no longer exists.
std::optional<Rect> TestDisplay::Geometry(::Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
    return Rect{attributes.x, attributes.y, attributes.width, attributes.height};
}

std::optional<Rect> TestDisplay::PlaceOnScreen(::Window window) const
{
    const auto geometry = Geometry(window);
    int x = 0, y = 0;
    ::Window child = 0;
    if (!geometry || !XTranslateCoordinates(display_, window, Root(), 0, 0, &x, &y, &child)) return std::nullopt;
    return Rect{x, y, geometry->w, geometry->h};
}

bool TestDisplay::Viewable(::Window window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool TestDisplay::OverrideRedirect(::Window window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.override_redirect;
}

// The window can exist before it is mapped, so being found is not enough. Visibility is checked
// again after the wait, because a timeout may leave an unmapped window in saver.
std::optional<::Window> TestDisplay::WaitForSaverWindow() const
{
    std::optional<::Window> saver;
    WaitUntil([&] {
        saver = FindByClass("TfrmWipora");
        return saver && Viewable(*saver);
    });
    return saver && Viewable(*saver) ? saver : std::nullopt;
}

std::optional<::Window> TestDisplay::WaitForChild(::Window parent) const
{
    std::optional<::Window> found;
    WaitUntil([&] {
        // No early exit: children come bottom to top, so the topmost viewable one wins.
        for (const ::Window child : Children(parent))
            if (Viewable(child)) found = child;
        return found.has_value();
    });
    return found;
}

// Switches the first output and CRTC to a mode of the wanted size, creating that mode if the
// server has none.
void TestDisplay::ResizeScreen(int width, int height)
{
    const ::Window root = Root();
    XRRScreenResources* resources = XRRGetScreenResources(display_, root);
    ASSERT_TRUE(resources && resources->noutput > 0 && resources->ncrtc > 0) << "the server has no RandR output";
    RROutput output = resources->outputs[0];
    const RRCrtc crtc = resources->crtcs[0];
    RRMode mode = 0;
    for (int i = 0; i < resources->nmode; ++i)
        if (resources->modes[i].width == static_cast<unsigned>(width) && resources->modes[i].height == static_cast<unsigned>(height))
            mode = resources->modes[i].id;
    if (!mode) {
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo* info = XRRAllocModeInfo(name.data(), static_cast<int>(name.size()));
        // Only the size is filled in; the mode's timings stay zero.
        info->width = static_cast<unsigned>(width);
        info->height = static_cast<unsigned>(height);
        mode = XRRCreateMode(display_, root, info);
        XRRFreeModeInfo(info);
        XRRAddOutputMode(display_, output, mode);
    }
    // The output always lies within the screen: it shrinks before the screen does, and grows after.
    const auto setScreen = [&] { XRRSetScreenSize(display_, root, width, height, width * 254 / 960, height * 254 / 960); };
    const auto setOutput = [&] { XRRSetCrtcConfig(display_, resources, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &output, 1); };
    // Must be worked out before either step, as Width() and Height() report the server's current
    // size. An unchanged size counts as growing.
    const bool grows = width >= Width() && height >= Height();
    if (grows) setScreen();
    setOutput();
    if (!grows) setScreen();
    XRRFreeScreenResources(resources);
    XSync(display_, False);
    EXPECT_EQ(Geometry(root), (Rect{0, 0, width, height})) << "the screen was not resized";
}

// Tries both grabs and releases them at once. A grab held by another client makes the attempt
// fail, which shows whether the program is holding the keyboard or pointer.
bool TestDisplay::CanGrabInput()
{
    const bool keyboard = XGrabKeyboard(display_, Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    const bool pointer = XGrabPointer(display_, Root(), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XUngrabKeyboard(display_, CurrentTime);
    XUngrabPointer(display_, CurrentTime);
    XSync(display_, False);
    return keyboard && pointer;
}

// Input goes through XTest, so the server treats it like real device input, unlike events from
// XSendEvent. The release follows at once so that the key does not stay down, and XSync returns
// after the server has handled both.
void TestDisplay::PressKey(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    XSync(display_, False);
}

void TestDisplay::Click(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, 0);
    XTestFakeButtonEvent(display_, button, False, 0);
    XSync(display_, False);
}

void TestDisplay::MovePointer(int x, int y)
{
    // Screen -1 means the one the pointer is on; the coordinates are absolute.
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    XSync(display_, False);
}

std::string Hex(unsigned long id)
{
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

::testing::AssertionResult NoRowOf(const Surface& desktop, const Surface& shown, int fromRow)
{
    // A row counts as the desktop's only if it matches across its full width, and the first such
    // row fails the check. Rows above fromRow are ignored.
    for (int y = fromRow; y < shown.Height(); ++y)
        if (Equal(Crop(desktop, {0, y, desktop.Width(), 1}), Crop(shown, {0, y, shown.Width(), 1})))
            return ::testing::AssertionFailure() << "row " << y << " is the desktop's";
    return ::testing::AssertionSuccess();
}

// The full line expected for a message, with title prefix and newline, for comparing with captured
// output.
std::string Printed(std::string_view message) { return std::string(expected::ProgramTitle) + ": " + std::string(message) + "\n"; }

// Reads in binary so that nothing is translated. A file that cannot be opened gives an empty
// string.
std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// ---------------------------------------------------------------------------------------------

Surface AssetPicture(std::string_view file)
{
    std::ifstream in(std::filesystem::path(WIPORA_ASSETS_DIR) / file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return DecodeDib(BitmapOfFile(bytes));
}

} // namespace wipora::x11test
