/*
 * Drives a running sway and looks at it through command-line tools: grim for pixels, swaymsg for
 * commands and replies, wtype for keys. Only the virtual pointer is made over a Wayland connection
 * of its own. Settled and AddOutput poll Screenshot, where a failure comes back as an empty
 * surface that they must tell from a real picture. The commands pass through a shell, so arguments
 * with spaces or # are quoted.
 */
#include "Compositor.h"

#include <protocols/wlr-virtual-pointer-unstable-v1-client.h>
#include <wayland-client.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace wipora::waylandtest {
namespace {

// Reads a binary PPM (P6, 8 bits a channel) as grim writes it.
Surface ReadPpm(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return {};
    // Exactly one byte of white space ends the header. Left unread, it would shift every channel
    // by one; skipping all white space could swallow pixels that happen to have such a value.
    in.get();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* rgb = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
            picture.SetPixel(x, y, Bgr(rgb[0], rgb[1], rgb[2]));
        }
    return picture;
}

::testing::AssertionResult Run(const std::string& command)
{
    if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << command;
}

// data is the address of the constructor's manager, which stays null when the compositor does not
// announce this interface.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        *static_cast<zwlr_virtual_pointer_manager_v1**>(data) =
            static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

// libwayland aborts when an event finds a null handler, so there has to be one even with nothing
// to do.
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

} // namespace

Surface Screenshot(std::string_view output, std::optional<Rect> area)
{
    char name[] = "/tmp/wipora-grim-XXXXXX";
    const int file = ::mkstemp(name);
    if (file < 0) return {};
    ::close(file);
    // A given area wins over the output: {10, 20, 300, 200} becomes -g '10,20 300x200'.
    std::string command = "grim -t ppm ";
    if (area)
        command += "-g '" + std::to_string(area->x) + "," + std::to_string(area->y) + " " + std::to_string(area->w) + "x" +
                   std::to_string(area->h) + "' ";
    else command += "-o '" + std::string(output) + "' ";
    command += std::string(name) + " 2>/dev/null";
    Surface picture = std::system(command.c_str()) == 0 ? ReadPpm(name) : Surface();
    std::filesystem::remove(name);
    return picture;
}

Surface Settled(std::string_view output)
{
    Surface last = Screenshot(output);
    Surface settled;
    WaitUntil([&] {
        Surface now = Screenshot(output);
        // Two failed screenshots are both empty and so equal; without the width check they would
        // count as settled.
        const bool same = now.Width() > 0 && testing::Equal(now, last);
        last = std::move(now);
        if (same) settled = last;
        return same;
    });
    return settled;
}

::testing::AssertionResult AddOutput(std::string_view name, int width, int height, std::uint32_t colour)
{
    // Room for #, six digits and the closing zero. The mask drops the top byte, which could make
    // more digits than fit; 0x1234 becomes #001234.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(colour & 0xffffff));
    const std::string output(name);
    if (auto made = Sway("create_output"); !made) return made;
    if (auto set = Sway("output " + output + " resolution " + std::to_string(width) + "x" + std::to_string(height) +
                        " position 1280 0 bg '" + hex + "' solid_color");
        !set)
        return set;
    const Surface filled = testing::Filled(width, height, colour);
    if (WaitUntil([&] { return testing::Equal(Screenshot(output), filled); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << output << " does not show " << hex;
}

Surface Desktop()
{
    const char* file = std::getenv("WIPORA_DESKTOP");
    return file ? ReadPpm(file) : Surface();
}

::testing::AssertionResult Sway(const std::string& command) { return Run("swaymsg -q -- " + command); }

std::string SwayReply(const std::string& type)
{
    std::string reply;
    if (FILE* pipe = ::popen(("swaymsg -r -t " + type).c_str(), "r")) {
        char chunk[4096];
        for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) reply.append(chunk, read);
        ::pclose(pipe);
    }
    return reply;
}

::testing::AssertionResult Type(const std::string& keys) { return Run("wtype -s 300 " + keys); }

VirtualPointer::VirtualPointer()
{
    display_ = wl_display_connect(nullptr);
    if (!display_) return;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    wl_registry* registry = wl_display_get_registry(display_);
    // The handlers run within the roundtrips below, and the registry is destroyed before manager
    // goes out of scope, so no event writes to it later.
    wl_registry_add_listener(registry, &RegistryListener, &manager);
    wl_display_roundtrip(display_);
    if (manager) pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, nullptr);
    // The request to make the pointer is only queued until here; the roundtrip returns once the
    // compositor has handled it.
    wl_display_roundtrip(display_);
    if (manager) zwlr_virtual_pointer_manager_v1_destroy(manager);
    wl_registry_destroy(registry);
}

VirtualPointer::~VirtualPointer()
{
    // The pointer belongs to the connection, so it goes first.
    if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
    if (display_) wl_display_disconnect(display_);
}

} // namespace wipora::waylandtest
