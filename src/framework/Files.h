#pragma once
// Whole-file access for the settings file. Each backend implements these with its system's own
// calls, because sharing rules and atomic replacement are not expressible in standard C++.
#include "framework/Exceptions.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace wipora::files {

// True when the file can be opened for reading at all (a directory cannot).
bool CanOpenForReading(const std::filesystem::path& file);

// The whole file. Refuses a file that another program holds open for writing, so that a
// half-written file is never read. Raises EFOpenError.
std::string LoadForReading(const std::filesystem::path& file);

// Writes bytes to a new file beside the old one and then replaces the old one in one step, so
// that a failed or interrupted save leaves the earlier file whole. Raises EFCreateError.
void ReplaceWith(const std::filesystem::path& file, std::string_view bytes);

// The path as the program's messages show it.
std::string DisplayName(const std::filesystem::path& file);

// The framework's messages for the two failures, which every backend raises alike.
EFOpenError CannotOpenError(const std::filesystem::path& file);
EFCreateError CannotCreateError(const std::filesystem::path& file);

} // namespace wipora::files
