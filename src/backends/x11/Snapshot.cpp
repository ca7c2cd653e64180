// The desktop snapshot on X11:
// - the screenshot that a screen-saver daemon or its settings program left on the window, else
//   the root's, else the root window with every window on it; the part under a rectangle of
//   the window (Snapshot.h)
// - a host's run: the host's screenshot where the user's host settings let hacks show the
//   desktop (grabDesktopImages), else the picture its image loader (xscreensaver-getimage,
//   which follows the user's image settings) draws into a pixmap of ours, else a neutral
//   picture; never the screen copied here
// - into a surface in shared memory of the screen's layout, read whole in one request; else
//   read in bands while the server is grabbed, converted by PixelFormat
// Missing: a screenshot of another depth than the screen's is passed over for the next picture.
#include "backends/x11/Snapshot.h"

#include "backends/posix/Session.h"

#include "backends/x11/Properties.h"
#include "backends/x11/SharedImage.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace wipora::x11 {
namespace {

// Read in bands of at most this many bytes, so that the temporary image stays small at any
// screen width: the allocator keeps a freed band's memory for the next, and a band of a
// megabyte would raise the saver's peak by as much.
constexpr int BandBytes = 128 * 1024;

// The host's own image loader (WIPORA_IMAGE_LOADER, where the build puts its hacks), and how
// long it may take: it may scale a large picture from the user's folder.
constexpr const char* HostImageLoader = WIPORA_IMAGE_LOADER;
constexpr auto HostImageLoaderWait = std::chrono::seconds(10);

struct Geometry {
    int width = 0;
    int height = 0;
    int depth = 0;
};

bool GeometryOf(Display* display, Drawable drawable, Geometry& geometry)
{
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth)) return false;
    geometry = {static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth)};
    return true;
}

// A screenshot left on the window, when the property names a pixmap that still exists and has
// the screen's depth (its pixels then have the screen's layout); else 0.
Pixmap ScreenshotOn(Display* display, ::Window window)
{
    const auto pixmap = IdProperty(display, window, "_SCREENSAVER_SCREENSHOT", XA_PIXMAP);
    Geometry geometry;
    return pixmap && GeometryOf(display, *pixmap, geometry) && geometry.depth == DefaultDepth(display, DefaultScreen(display)) ? *pixmap
                                                                                                                               : 0;
}

// Along one axis: the part of a picture `picture` long that lies under a window `length` long
// at `offset` on the screen, or the whole picture when the window is no shorter.
struct Span {
    int from;
    int length;
};
Span PartUnder(int offset, int length, int picture)
{
    if (length >= picture) return {0, picture};
    const int from = std::clamp(offset, 0, picture), to = std::clamp(offset + length, 0, picture);
    return {from, to - from};
}

bool CopyDrawable(Connection& connection, Drawable source, const Rect& part, Surface& into)
{
    Display* display = connection.Get();
    const int depth = DefaultDepth(display, DefaultScreen(display));
    const PixelFormat format = connection.FormatOf(DefaultVisual(display, DefaultScreen(display)), depth);
    const int width = std::min(into.Width(), part.w), height = std::min(into.Height(), part.h);
    const SharedImage* shared = format.SameAsSurface() ? SharedImage::Of(into, display, depth) : nullptr;
    if (shared && width == into.Width() && height == into.Height()) {
        if (!XShmGetImage(display, source, shared->Image(), part.x, part.y, AllPlanes)) return false;
        // The surface's rows follow one another with nothing between them.
        PixelFormat::ClearUnusedBytes(into.Row(0), static_cast<std::size_t>(width) * height);
        return true;
    }
    bool copied = true;
    // Held still while it is read: no band then sees windows that another band does not, and a
    // picture cannot vanish half-way, so only the first band can fail.
    XGrabServer(display);
    const int bandHeight = std::max(1, BandBytes / std::max(1, width * format.BytesPerPixel()));
    for (int top = 0; top < height && copied; top += bandHeight) {
        const int rows = std::min(bandHeight, height - top);
        std::unique_ptr<XImage, int (*)(XImage*)> band(
            XGetImage(display, source, part.x, part.y + top, static_cast<unsigned>(width), static_cast<unsigned>(rows), AllPlanes, ZPixmap),
            [](XImage* image) { return XDestroyImage(image); });
        copied = band && band->bits_per_pixel / 8 == format.BytesPerPixel();
        for (int row = 0; copied && row < rows; ++row)
            format.DecodeRow(reinterpret_cast<const std::uint8_t*>(band->data) + static_cast<std::size_t>(row) * band->bytes_per_line,
                             width, into.Row(top + row));
    }
    XUngrabServer(display);
    XFlush(display);
    return copied;
}

// Copies the part of the picture under the window.
bool CopyPartUnder(Connection& connection, Drawable picture, const Rect& window, Surface& into)
{
    Geometry geometry;
    if (!GeometryOf(connection.Get(), picture, geometry)) return false;
    const Span x = PartUnder(window.x, window.w, geometry.width), y = PartUnder(window.y, window.h, geometry.height);
    return x.length > 0 && y.length > 0 && CopyDrawable(connection, picture, {x.from, y.from, x.length, y.length}, into);
}

// Where the window's rectangle lies on the screen.
std::optional<Rect> OnScreen(Display* display, ::Window window, const Rect& area)
{
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), area.x, area.y, &x, &y, &child)) return std::nullopt;
    return Rect{x, y, area.w, area.h};
}

// The screenshot a host left for the window, or for the whole screen on the root.
bool CopyScreenshot(Connection& connection, ::Window window, const Rect& place, Surface& into)
{
    Display* display = connection.Get();
    const Pixmap screenshots[] = {ScreenshotOn(display, window),
                                  window == connection.Root() ? 0 : ScreenshotOn(display, connection.Root())};
    for (const Pixmap screenshot : screenshots)
        if (screenshot && CopyPartUnder(connection, screenshot, place, into)) return true;
    return false;
}

// Runs the host's image loader for the window, drawing into a pixmap of the area's size, and
// waits for it a while: a loader that hangs must not hold the run up.
bool LoadWithTheHostsLoader(Connection& connection, ::Window window, const Rect& area, Surface& into)
{
    if (::access(HostImageLoader, X_OK) != 0) return false;
    Display* display = connection.Get();
    const Pixmap pixmap = XCreatePixmap(display, window, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h),
                                        static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    // The loader draws on the server: the pixmap must be there before it starts.
    XSync(display, False);
    char windowId[32], pixmapId[32];
    std::snprintf(windowId, sizeof windowId, "0x%lx", window);
    std::snprintf(pixmapId, sizeof pixmapId, "0x%lx", pixmap);
    char* argv[] = {const_cast<char*>(HostImageLoader), windowId, pixmapId, nullptr};
    // The loader runs its helpers (the one that picks a file from the user's folder) from PATH,
    // which the daemon makes lead to its folder; a run that the daemon did not start gets that
    // folder first as well.
    const std::string loaderFolder = std::filesystem::path(HostImageLoader).parent_path().string();
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("PATH=")) variables.emplace_back(*variable);
    const char* path = std::getenv("PATH");
    variables.push_back("PATH=" + loaderFolder + ":" + (path ? path : "/usr/bin:/bin"));
    std::vector<char*> env;
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    // Its output goes where ours does: the host shows what its hacks print.
    pid_t loader = -1;
    bool loaded = ::posix_spawn(&loader, HostImageLoader, nullptr, nullptr, argv, env.data()) == 0;
    if (loaded) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + HostImageLoaderWait;
        pid_t ended = 0;
        while ((ended = ::waitpid(loader, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (ended == 0) {
            ::kill(loader, SIGKILL);
            ::waitpid(loader, &status, 0);
        }
        loaded = ended == loader && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 CopyDrawable(connection, pixmap, {0, 0, area.w, area.h}, into);
    }
    XFreePixmap(display, pixmap);
    return loaded;
}

// Whether the user's host settings (~/.xscreensaver) let hacks show the desktop; as the host's
// own default, not where they say nothing.
bool DesktopImagesAllowed()
{
    const std::string home = posix::HomeFolder();
    if (home.empty()) return false;
    std::ifstream resources(std::filesystem::path(home) / ".xscreensaver");
    const std::string text{std::istreambuf_iterator<char>(resources), {}};
    return DesktopImagesAllowedIn(text);
}

// A soft grey-blue from top to bottom: plainly no one's desktop.
void FillNeutral(Surface& into)
{
    for (int y = 0; y < into.Height(); ++y) {
        const int shade = 96 + 96 * y / std::max(1, into.Height() - 1);
        const std::uint32_t colour =
            Bgr(static_cast<std::uint8_t>(shade), static_cast<std::uint8_t>(shade + 8), static_cast<std::uint8_t>(shade + 24));
        std::fill_n(into.Row(y), into.Width(), colour);
    }
}

} // namespace

bool DesktopImagesAllowedIn(std::string_view resources)
{
    bool allowed = false;
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        std::string_view line = resources.substr(start, end - start);
        start = end + 1;
        const auto trim = [](std::string_view text) {
            const std::size_t first = text.find_first_not_of(" \t");
            return first == std::string_view::npos ? std::string_view{} : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
        };
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || trim(line.substr(0, colon)) != "grabDesktopImages") continue;
        std::string value(trim(line.substr(colon + 1)));
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        allowed = value == "true" || value == "on" || value == "yes";
    }
    return allowed;
}

bool HasScreenshotOfItsSize(Connection& connection, ::Window window)
{
    Geometry screenshot, own;
    const Pixmap pixmap = ScreenshotOn(connection.Get(), window);
    return pixmap && GeometryOf(connection.Get(), pixmap, screenshot) && GeometryOf(connection.Get(), window, own) &&
           screenshot.width == own.width && screenshot.height == own.height;
}

bool CopyScreen(Connection& connection, ::Window window, const Rect& area, Surface& into)
{
    if (into.Width() <= 0 || into.Height() <= 0) return true;
    const auto place = OnScreen(connection.Get(), window, area);
    if (!place) return false;
    return CopyScreenshot(connection, window, *place, into) || CopyPartUnder(connection, connection.Root(), *place, into);
}

void CopyHostPicture(Connection& connection, ::Window window, const Rect& area, const std::optional<Rect>& screenPart, Surface& into)
{
    if (into.Width() <= 0 || into.Height() <= 0) return;
    // The host leaves its screenshot whatever the user chose (it fades the screen with it): it is
    // the picture only where the user lets hacks show the desktop.
    const auto place = screenPart ? screenPart : OnScreen(connection.Get(), window, area);
    if (place && DesktopImagesAllowed() && CopyScreenshot(connection, window, *place, into)) return;
    if (place && LoadWithTheHostsLoader(connection, window, *place, into)) return;
    FillNeutral(into);
}

} // namespace wipora::x11
