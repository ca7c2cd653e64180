/*
 * Runs the system's xscreensaver with the program under test as its hack, in a temporary home
 * folder, and tells the tests what happened by reading the daemon's log and /proc. The constructor
 * writes the folders and settings, hands the home to the daemon's user, and only then starts the
 * daemon, which needs them in place. The daemon and its settings program start through
 * StartAsUser, which gives each a private view of the hack descriptions and records its process
 * group in started_. The destructor works from that list, then looks for leftover hacks, and
 * deletes the folders last.
 */
#include "Daemon.h"

#include "../common/Waiting.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace wipora::x11test {
namespace {

// As root, a system account every Debian machine has; as anyone else, that user.
std::pair<uid_t, gid_t> HackUser()
{
    if (::geteuid() != 0) return {::getuid(), ::getgid()};
    // The record belongs to the C library and a later lookup may overwrite it, so only the two ids
    // are kept.
    const passwd* games = ::getpwnam("games");
    if (!games) throw std::runtime_error("no user 'games' to run the daemon as");
    return {games->pw_uid, games->pw_gid};
}

// The file's bytes; empty when it cannot be read, as a /proc file of a process that has just
// ended cannot (the read then raises).
std::string ReadWhole(const std::filesystem::path& file)
{
    try {
        // A file that cannot be opened gives an empty range without raising; only a read that
        // fails later gets to the handler.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    } catch (const std::exception&) {
        return {};
    }
}

void Chown(const std::filesystem::path& path, uid_t uid, gid_t gid)
{
    if (::chown(path.c_str(), uid, gid) != 0) throw std::runtime_error("cannot give " + path.string() + " to the daemon's user");
}

// Where xscreensaver-settings reads hack descriptions (compiled in), and the hack whose
// description the tests compare ours with.
const std::filesystem::path DescriptionFolder = "/usr/share/xscreensaver/config";
const std::filesystem::path OtherDescription = DescriptionFolder / "decayscreen.xml";

std::filesystem::path MadeFolder(std::string_view prefix)
{
    std::string name = "/tmp/" + std::string(prefix) + "-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    // mkdtemp makes the folder with mode 0700. With 0755 the daemon's user can also read the
    // descriptions folder, which stays root's when the tests run as root.
    std::filesystem::permissions(name, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    return name;
}

// What a process needs to see a folder of ours in place of DescriptionFolder, made before the
// fork: the child may then only make system calls, as the child of a threaded process.
struct PrivateDescriptions {
    std::string folder;
    // Without root, a user namespace that maps this user alone grants the mount.
    std::string uidMap = std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1";
    // First id inside, first id outside, count: "1000 1000 1" keeps group 1000 as itself and maps
    // no other.
    std::string gidMap = std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1";

    // In the child, before it becomes the user: a mount namespace of its own.
    void Enter() const
    {
        if (::geteuid() != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) End();
            // Without privileges the kernel refuses a gid_map until setgroups is denied, so this
            // comes first.
            WriteOrEnd("/proc/self/setgroups", "deny");
            WriteOrEnd("/proc/self/uid_map", uidMap);
            WriteOrEnd("/proc/self/gid_map", gidMap);
        } else if (::unshare(CLONE_NEWNS) != 0) End();
        // Mounts under a shared root would spread to the rest of the system, so the whole tree is
        // made private before the folder is mounted.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), DescriptionFolder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            End();
    }

    // Into the process's log, which the test shows when nothing came up.
    [[noreturn]] static void End()
    {
        // A constant, written with a bare system call: after the fork neither allocation nor stdio
        // may be used.
        constexpr std::string_view why = "cannot mount the test's hack descriptions in a namespace of its own\n";
        [[maybe_unused]] const ssize_t written = ::write(2, why.data(), why.size());
        ::_exit(126);
    }

    static void WriteOrEnd(const char* file, std::string_view text)
    {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        // The kernel takes an id map in a single write, so a short one is a failure and is not
        // continued.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) End();
        ::close(fd);
    }
};

} // namespace

ScreenSaverDaemon::ScreenSaverDaemon(const std::vector<std::string>& programs, std::optional<std::string_view> settings,
                                     std::string_view imageSettings)
{
    std::tie(uid_, gid_) = HackUser();
    descriptions_ = MadeFolder("wipora-hacks");
    std::filesystem::copy_file(WIPORA_HACK_DESCRIPTION, descriptions_ / "wipora.xml");
    // The mount hides the whole system folder, so the description to compare with has to be copied
    // in beside ours.
    std::filesystem::copy_file(OtherDescription, descriptions_ / OtherDescription.filename());
    home_ = MadeFolder("wipora-daemon");
    program_ = home_ / "wipora";
    // The copy gives the program a path of this daemon's own, by which HackStarts, HackEnds and
    // Hacks tell its processes from others.
    std::filesystem::copy_file(WIPORA_PROGRAM, program_);

    std::ostringstream resources;
    resources << "mode: one\nselected: 0\nfade: False\nunfade: False\nsplash: False\nlock: False\n"
                 "dpmsEnabled: False\ntimeout: 0:30:00\n";
    std::string images(imageSettings);
    for (std::size_t at; (at = images.find("HOME")) != std::string::npos;) images.replace(at, 4, home_.string());
    resources << images << "programs:";
    for (std::string command : programs) {
        // Each search starts from the front again. It ends because the path put in holds the name
        // in lower case, which is not found.
        for (std::size_t at; (at = command.find("WIPORA")) != std::string::npos;) command.replace(at, 6, program_.string());
        // Writes a literal \n, which separates the entries of the resource, and then a backslash
        // that continues it on the next line.
        resources << " \"Wipora\" " << command << " \\n\\\n";
    }
    resources << "\n";
    std::ofstream(home_ / ".xscreensaver") << resources.str();
    // Without settings there is no file at all; an empty text makes an empty file.
    if (settings) {
        std::filesystem::create_directories(home_ / ".config" / "wipora");
        std::ofstream(home_ / ".config" / "wipora" / "Wipora.ini", std::ios::binary) << *settings;
    }
    // Done after the last file is written, or files made by root would stay root's. The iterator
    // does not yield home_ itself, hence the separate call after it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home_)) Chown(entry.path(), uid_, gid_);
    Chown(home_, uid_, gid_);

    StartAsUser({"/usr/bin/xscreensaver", "-no-splash", "-verbose"}, home_ / "daemon.log");
    // Ready once it has announced itself on the display, which is what the commands look for.
    waiting::WaitUntil([&] { return Command("-version"); });
}

ScreenSaverDaemon::~ScreenSaverDaemon()
{
    Command("-exit");
    // Whatever the daemon and the settings program started goes with their process groups.
    for (const pid_t group : started_) ::kill(-group, SIGKILL);
    // Each group's number is also the pid of our child, so this reaps it; the kill before keeps
    // the wait short.
    for (const pid_t group : started_) ::waitpid(group, nullptr, 0);
    // Found by program path, so this also reaches hacks that run in process groups other than
    // those killed above.
    for (const HackProcess& hack : Hacks()) ::kill(hack.pid, SIGKILL);
    std::error_code ignored;
    // The overload with an error code, because a destructor must not throw.
    std::filesystem::remove_all(home_, ignored);
    std::filesystem::remove_all(descriptions_, ignored);
}

pid_t ScreenSaverDaemon::StartAsUser(const std::vector<std::string>& argv, const std::filesystem::path& output)
{
    const char* display = std::getenv("DISPLAY");
    const std::string home = "HOME=" + home_.string(), displayVariable = std::string("DISPLAY=") + (display ? display : "");
    // The child's whole environment: variables set for the test run do not reach it. The strings
    // above must live until the fork, as only pointers are kept.
    std::vector<const char*> env{home.c_str(), displayVariable.c_str(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8", nullptr};
    std::vector<const char*> args;
    for (const std::string& arg : argv) args.push_back(arg.c_str());
    args.push_back(nullptr);
    // Closed on exec, while the copies on 1 and 2 stay open. Appending keeps several writers from
    // overwriting each other.
    const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const PrivateDescriptions descriptions{descriptions_.string()};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        ::dup2(log, 1);
        ::dup2(log, 2);
        descriptions.Enter();
        // Without root this fails, since Enter has denied setgroups, and that is accepted; as root
        // it must succeed.
        if (::setgroups(0, nullptr) != 0 && ::geteuid() == 0) ::_exit(127);
        // The group goes first: once the user is changed, root's right to change the group is
        // gone.
        if (::setgid(gid_) != 0 || ::setuid(uid_) != 0) ::_exit(127);
        ::chdir(home_.c_str());
        ::execve(args[0], const_cast<char* const*>(args.data()), const_cast<char* const*>(env.data()));
        ::_exit(127);
    }
    ::close(log);
    if (child < 0) throw std::runtime_error("cannot start " + argv[0]);
    ::setpgid(child, child);
    // Parent and child both call setpgid, so the group exists whichever runs first, and this one
    // number serves as pid and group.
    started_.push_back(child);
    return child;
}

bool ScreenSaverDaemon::Command(std::string_view argument)
{
    const std::string command = "/usr/bin/xscreensaver-command", arg(argument);
    char* argv[] = {const_cast<char*>(command.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed spawn pid is still -1, and waiting for that would reap any
    // child, even one the destructor waits for.
    return failed == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ScreenSaverDaemon::StartSettings() { StartAsUser({"/usr/bin/xscreensaver-settings"}, home_ / "settings.log"); }

int ScreenSaverDaemon::HackStarts() const
{
    // 'xscreensaver-gfx: 12:00:00: 0: forked "/tmp/…/wipora --root" in pid 123 on window 0x…'
    const std::string log = Log(), started = "forked \"" + program_.string();
    int count = 0;
    for (std::size_t at = 0; (at = log.find(started, at)) != std::string::npos; at += started.size()) ++count;
    return count;
}

// 'xscreensaver-gfx: 12:00:01: 0: killing pid 123 (/tmp/…/wipora)'
int ScreenSaverDaemon::HackEnds() const
{
    std::istringstream log(Log());
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(": killing pid ") != std::string::npos && line.ends_with(" (" + program_.string() + ")");
    return count;
}

std::vector<HackProcess> ScreenSaverDaemon::Hacks() const
{
    std::vector<HackProcess> hacks;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadWhole(entry.path() / "stat");
        // The command name stands in parentheses and may contain spaces and parentheses itself, as
        // in "12 (a) b) S 1", so the last ") " is taken and the state letter follows it. Z is a
        // process that has ended but is not yet reaped.
        const std::size_t state = stat.rfind(") ");
        if (state == std::string::npos || stat[state + 2] == 'Z') continue;
        const std::string cmdline = ReadWhole(entry.path() / "cmdline");
        std::vector<std::string> args;
        // Each argument ends in a null byte: "wipora\0--root\0" gives two, and an empty argument
        // is kept.
        for (std::size_t start = 0, end; start < cmdline.size(); start = end + 1) {
            end = cmdline.find('\0', start);
            if (end == std::string::npos) end = cmdline.size();
            args.push_back(cmdline.substr(start, end - start));
        }
        // A process that ended meanwhile has no arguments and is skipped. The program's own path
        // is then dropped, leaving only what was passed to it.
        if (args.empty() || args.front() != program_.string()) continue;
        args.erase(args.begin());
        hacks.push_back({static_cast<pid_t>(std::stol(name)), args});
    }
    return hacks;
}

std::string ScreenSaverDaemon::Log() const { return ReadWhole(home_ / "daemon.log"); }

} // namespace wipora::x11test
