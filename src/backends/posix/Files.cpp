// Files on POSIX systems: open(2) and rename(2). POSIX has no share modes, so a file held open
// for writing by another program still loads; replacement is atomic through rename(2), which
// needs only a writable folder, so the save checks the user's own rights on the file first.
#include "framework/Files.h"

#include "framework/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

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
    // The user's file, where it really is; only a regular file that its owner may read and
    // write is replaced, with the same permissions. What could not be read is never lost.
    const std::filesystem::path target = Followed(file);
    struct stat st {};
    std::optional<mode_t> keptMode;
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), R_OK | W_OK, AT_EACCESS) != 0) throw CannotCreateError(file);
        keptMode = st.st_mode & 07777;
    }
    std::filesystem::path temporary = target;
    temporary += ".new";
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    bool written =
        fd.get() >= 0 && (!keptMode || ::fchmod(fd.get(), *keptMode) == 0) && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (fd.get() >= 0 && ::close(fd.release()) != 0) written = false;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw CannotCreateError(file);
    }
}

} // namespace wipora::files
