#include "backends/posix/InstanceLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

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

} // namespace wipora::posix
