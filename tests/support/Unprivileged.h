#pragma once
// Checks that file permissions must bind. The superuser reads and writes anywhere, so when the
// tests run as root such a check runs in a child process as the user "nobody", in a folder
// handed to that user; otherwise it runs here.
#ifndef _WIN32
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace wipora::testing {

// The check returns what failed, one line each; so does this, empty when everything held.
inline std::string AsUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& check)
{
    if (::geteuid() != 0) return check();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return "no user 'nobody' to run the check as\n";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (::lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return "cannot hand the folder over\n";
    if (::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return "cannot hand the folder over\n";
    int report[2];
    if (::pipe(report) != 0) return "no pipe\n";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        std::string failures = "cannot become nobody\n";
        if (::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0) failures = check();
        (void)!::write(report[1], failures.data(), failures.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string failures;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) failures += "the check's process died\n";
    return failures;
}

} // namespace wipora::testing
#endif
