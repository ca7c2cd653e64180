/*
 * Holds an flock on a per-user file for the object's lifetime and builds the names that decide
 * which runs share it. A display or Wayland socket becomes a flat file name, UserLockFile puts
 * that in a private folder, and the constructor tries for the lock without waiting.
 */
#include "backends/posix/InstanceLock.h"

#include "backends/posix/Session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace wipora::posix {
namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A folder of the user's own that no one else may enter (or even list).
bool PrivateFolder(const std::filesystem::path& folder)
{
    struct stat st {};
    // lstat does not follow a symbolic link, so a link fails S_ISDIR wherever it leads. Mode 0700
    // passes; 0750 leaves 050 under the mask and fails.
    return folder.is_absolute() && ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::filesystem::path CacheFolder()
{
    const std::filesystem::path cacheHome = Variable("XDG_CACHE_HOME");
    if (cacheHome.is_absolute()) return cacheHome / "wipora";
    const std::filesystem::path home = HomeFolder();
    return home.is_absolute() ? home / ".cache" / "wipora" : std::filesystem::path();
}

std::string MachineName()
{
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? name : "localhost";
}

} // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file)
{
    if (file.empty()) return;
    // Close-on-exec: a program started from here (a web browser) must not keep the lock alive.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock()
{
    // Closing releases the flock. The file stays, since unlinking it could let two runs lock
    // different files of one name.
    if (fd_ >= 0) ::close(fd_);
}

std::string DisplayLockName(std::string_view display)
{
    // "[protocol/][host]:number[.screen]"
    if (const std::size_t slash = display.find('/'); slash != std::string_view::npos) display.remove_prefix(slash + 1);
    // The last colon, because a host may itself contain colons.
    const std::size_t colon = display.rfind(':');
    std::string_view host = display.substr(0, colon == std::string_view::npos ? 0 : colon);
    std::string_view number = colon == std::string_view::npos ? display : display.substr(colon + 1);
    if (host == "unix") host = {};
    // ":0", ":0.1" and "unix:0" all end as "wipora-:0", so the screens of one display share a
    // lock.
    number = number.substr(0, number.find('.'));
    // The name becomes a file's: nothing in DISPLAY may lead it into another folder.
    std::string name = "wipora-" + std::string(host) + ":" + std::string(number);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::filesystem::path UserLockFile(std::string_view name)
{
    const std::filesystem::path runtime = Variable("XDG_RUNTIME_DIR");
    if (PrivateFolder(runtime)) return runtime / (std::string(name) + ".lock");
    const std::filesystem::path cache = CacheFolder();
    if (cache.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(cache, error);
    // create_directories leaves an existing folder's mode alone, so it is narrowed to 0700 here;
    // the check below catches a failure of either call.
    std::filesystem::permissions(cache, std::filesystem::perms::owner_all, error);
    if (!PrivateFolder(cache)) return {};
    // A home folder may be shared between machines, so the host name keeps their locks apart.
    return cache / (std::string(name) + "-" + MachineName() + ".lock");
}

std::string WaylandLockName(std::string_view runtimeDir, std::string_view display)
{
    const std::string_view name = display.empty() ? std::string_view("wayland-0") : display;
    // "wayland-0" under "/run/user/1000" gives "wipora-wayland:_run_user_1000_wayland-0"; an
    // absolute display ignores runtimeDir.
    const std::string socket = name.front() == '/' ? std::string(name) : std::string(runtimeDir) + "/" + std::string(name);
    // The socket's path becomes a file's name.
    std::string lock = "wipora-wayland:" + std::filesystem::path(socket).lexically_normal().string();
    std::replace(lock.begin(), lock.end(), '/', '_');
    return lock;
}

} // namespace wipora::posix
