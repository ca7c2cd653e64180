#include "backends/posix/InstanceLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

namespace wipora::posix {

InstanceLock::InstanceLock(std::string_view name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The first byte of sun_path stays 0: that makes the name abstract. An empty name would ask
    // the kernel for a name of its own choosing, which locks nothing.
    if (name.empty() || name.size() > sizeof address.sun_path - 1) return;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // Close-on-exec: a program started from here (a web browser) must not keep the lock alive.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(fd);
        return;
    }
    socket_ = fd;
}

InstanceLock::~InstanceLock()
{
    if (socket_ >= 0) ::close(socket_);
}

std::string DisplayLockName(unsigned long userId, std::string_view display)
{
    const std::size_t colon = display.rfind(':');
    std::string_view host = display.substr(0, colon == std::string_view::npos ? 0 : colon);
    std::string_view number = colon == std::string_view::npos ? display : display.substr(colon + 1);
    if (host == "unix") host = {};
    number = number.substr(0, number.find('.'));
    return "wipora-" + std::to_string(userId) + "-" + std::string(host) + ":" + std::string(number);
}

std::string WaylandLockName(unsigned long userId, std::string_view runtimeDir, std::string_view display)
{
    const std::string_view name = display.empty() ? std::string_view("wayland-0") : display;
    std::string socket = name.front() == '/' ? std::string(name) : std::string(runtimeDir) + "/" + std::string(name);
    return "wipora-" + std::to_string(userId) + "-wayland:" + std::filesystem::path(socket).lexically_normal().string();
}

} // namespace wipora::posix
