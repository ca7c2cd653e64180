// Files on POSIX systems: open(2) and rename(2). POSIX has no share modes, so a file held open
// for writing by another program still loads; replacement is atomic through rename(2), which
// needs only a writable folder, so the save checks the user's own rights on the file first.
// Saves of one folder take turns under its flock(2), and each makes its new file with O_EXCL
// under a name of its own; the new file and then the folder are synced before the save ends.
// Gaps: where the file system keeps no flock (NFS keeps it only for files open for writing),
// saves do not take turns, and the unique names alone keep them apart.
#include "framework/Files.h"

#include "framework/Text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

namespace wipora::files {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// A regular file open for reading, with its size; a descriptor of -1 for anything else. Opened
// without blocking, since opening a FIFO waits for a writer, and never as the terminal.
struct Opened {
    Fd fd;
    off_t size = -1;
};

Opened OpenRegular(const std::filesystem::path& file)
{
    Opened opened{Fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))};
    struct stat st {};
    if (opened.fd.get() < 0 || ::fstat(opened.fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {Fd(-1)};
    opened.size = st.st_size;
    return opened;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where a symbolic link finally leads; the path itself when it is none. A link to nowhere leads
// to where its target would be.
std::filesystem::path Followed(std::filesystem::path file)
{
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(file, error); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) break;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file;
}

// How long a save waits for another save of the same folder to end. A save takes milliseconds;
// the wait is bounded because anyone who may read the folder may hold its lock.
constexpr std::chrono::seconds TurnWait{10};

// Waits until no other save of this folder runs; false when one holds it longer than TurnWait.
// A file system that keeps no such locks lets the save go on.
bool WaitForTurn(int folder)
{
    const auto giveUp = std::chrono::steady_clock::now() + TurnWait;
    while (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A new file in the folder under a name of its own, made where nothing stands (never through a
// link); a descriptor of -1 when the folder takes none.
struct NewFile {
    Fd fd{-1};
    std::filesystem::path name;
};

NewFile MakeNewFile(int folder, const std::filesystem::path& file)
{
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::filesystem::path name = NewFileName(file);
        Fd fd(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.get() >= 0) return {std::move(fd), std::move(name)};
        if (errno != EEXIST && errno != EINTR) break;
    }
    return {};
}

} // namespace

bool CanOpenForReading(const std::filesystem::path& file) { return OpenRegular(file).fd.get() >= 0; }

std::string TextFromFile(std::string_view bytes) { return EscapedUtf8(bytes); }

std::string LoadForReading(const std::filesystem::path& file)
{
    Opened opened = OpenRegular(file);
    if (opened.fd.get() < 0 || opened.size > MaxLoadBytes) throw CannotOpenError(file);
    // One byte more than the file holds: if it arrives, the file is being written meanwhile.
    std::string bytes(static_cast<std::size_t>(opened.size) + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(opened.fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw CannotOpenError(file);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == bytes.size()) throw CannotOpenError(file);
    bytes.resize(done);
    return bytes;
}

void ReplaceWith(const std::filesystem::path& file, std::string_view bytes)
{
    // The user's file where it really is, and its folder, which every step below goes through.
    const std::filesystem::path target = Followed(file);
    const std::filesystem::path name = target.filename();
    const Fd folder(::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (name.empty() || folder.get() < 0 || !WaitForTurn(folder.get())) throw CannotCreateError(file);
    // Only a regular file that its owner may read and write is replaced, with the same
    // permissions. What could not be read is never lost.
    struct stat st {};
    std::optional<mode_t> keptMode;
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode) || ::faccessat(folder.get(), name.c_str(), R_OK | W_OK, AT_EACCESS) != 0) throw CannotCreateError(file);
        keptMode = st.st_mode & 07777;
    }
    NewFile made = MakeNewFile(folder.get(), target);
    if (made.fd.get() < 0) throw CannotCreateError(file);
    bool written = (!keptMode || ::fchmod(made.fd.get(), *keptMode) == 0) && WriteAll(made.fd.get(), bytes) && ::fsync(made.fd.get()) == 0;
    if (::close(made.fd.release()) != 0) written = false;
    if (!written || ::renameat(folder.get(), made.name.c_str(), folder.get(), name.c_str()) != 0) {
        ::unlinkat(folder.get(), made.name.c_str(), 0);
        throw CannotCreateError(file);
    }
    // The rename lasts only once the folder is on the disk; a file system that cannot sync a
    // folder says EINVAL.
    if (::fsync(folder.get()) != 0 && errno != EINVAL) throw CannotCreateError(file);
}

} // namespace wipora::files
