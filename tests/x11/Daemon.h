#pragma once
// The system's own XScreenSaver daemon and settings program, run on the test's display as a
// user runs them: as an unprivileged user (the daemon refuses to run hacks as root) with a
// home of its own that holds ~/.xscreensaver, the program a copy that user can run, and the
// settings in that home's ~/.config/wipora/Wipora.ini. Both see, in the one folder the settings
// program reads hack descriptions from, the build's description and decayscreen's alone, in a
// mount namespace of their own: what this machine has installed there changes nothing.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wipora::x11test {

// A process of ours as /proc shows it.
struct HackProcess {
    pid_t pid;
    std::vector<std::string> args; // after the program's name
};

class ScreenSaverDaemon {
public:
    // programs: the commands of the "programs:" list, the first selected; "WIPORA" in a command
    // stands for the program. settings: the settings file's bytes, when it should have one.
    // imageSettings: the lines of ~/.xscreensaver that choose the hacks' pictures ("HOME" in
    // them stands for the user's home).
    ScreenSaverDaemon(const std::vector<std::string>& programs, std::optional<std::string_view> settings,
                      std::string_view imageSettings = "grabDesktopImages: True\n");
    ~ScreenSaverDaemon();
    ScreenSaverDaemon(const ScreenSaverDaemon&) = delete;
    ScreenSaverDaemon& operator=(const ScreenSaverDaemon&) = delete;

    // xscreensaver-command with this argument ("-activate", "-deactivate"); true when it
    // reported success.
    bool Command(std::string_view argument);
    // Starts xscreensaver-settings as the user.
    void StartSettings();

    // How many times the daemon has started a hack of ours, from its log.
    int HackStarts() const;
    // How many times it has sent a hack of ours its SIGTERM, from its log.
    int HackEnds() const;
    // Our processes that are running now (zombies are ended), whoever started them.
    std::vector<HackProcess> Hacks() const;
    std::string Log() const;
    const std::filesystem::path& Home() const { return home_; }

private:
    pid_t StartAsUser(const std::vector<std::string>& argv, const std::filesystem::path& output);

    uid_t uid_;
    gid_t gid_;
    std::filesystem::path home_;
    std::filesystem::path descriptions_;
    std::filesystem::path program_;
    std::vector<pid_t> started_;
};

} // namespace wipora::x11test
