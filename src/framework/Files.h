#pragma once
// Whole-file access for the settings file. Each backend implements these with its system's own
// calls, because sharing rules and atomic replacement are not expressible in standard C++.
#include "framework/Exceptions.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace wipora::files {

// The largest file LoadForReading loads; the settings file is 49 bytes as written.
inline constexpr long long MaxLoadBytes = 64ll << 20;

// True when the path names a regular file (through any links) that can be opened for reading;
// at once for anything else: a folder, a pipe, a socket, a device.
bool CanOpenForReading(const std::filesystem::path& file);

// The whole file. Refuses a file that another program is writing (on Windows one held open for
// writing; anywhere one that grows while it is read), so that a half-written file is never
// read, and one larger than MaxLoadBytes. Raises EFOpenError.
std::string LoadForReading(const std::filesystem::path& file);

// Writes bytes to a new file beside the old one and then replaces the old one in one step, so
// that a failed or interrupted save leaves the earlier file whole and nothing of its own behind.
// The new file has a name no one can foresee and is made only where nothing stands, so that
// nothing planted beside the file is ever written through, and two saves never meet. Where the
// path is a link, the file it leads to is replaced. Refuses to replace what the user could not
// write, or could not read (its values would be lost), or anything but a regular file. Raises
// EFCreateError.
void ReplaceWith(const std::filesystem::path& file, std::string_view bytes);

// A name for such a new file: the file's own name, a dot, 16 random hexadecimal digits and
// ".new". A name that is taken all the same is the caller's to retry.
std::filesystem::path NewFileName(const std::filesystem::path& file);

// A text from a file as the program's messages show it (UTF-8). Files hold the system's code
// page: UTF-8 stays as it is; other bytes are decoded as the code page (Windows) or escaped.
std::string TextFromFile(std::string_view bytes);

// The path as the program's messages show it.
std::string DisplayName(const std::filesystem::path& file);

// The framework's messages for the two failures, which every backend raises alike.
EFOpenError CannotOpenError(const std::filesystem::path& file);
EFCreateError CannotCreateError(const std::filesystem::path& file);

} // namespace wipora::files
