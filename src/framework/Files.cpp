/*
 * Supplies the display text, the two errors and the new-file names that whole-file access needs;
 * no function here touches the disk.
 */
#include "framework/Files.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace wipora::files {

std::string DisplayName(const std::filesystem::path& file)
{
    // char8_t and char are distinct types, so the UTF-8 bytes are copied across one by one.
    const std::u8string name = file.u8string();
    return {name.begin(), name.end()};
}

EFOpenError CannotOpenError(const std::filesystem::path& file) { return EFOpenError("ファイル " + DisplayName(file) + " は開けません"); }

EFCreateError CannotCreateError(const std::filesystem::path& file)
{
    return EFCreateError("ファイル " + DisplayName(file) + " を作成できません");
}

std::filesystem::path NewFileName(const std::filesystem::path& file)
{
    std::random_device random;
    const std::uint64_t bits = std::uint64_t{random()} << 32 | random();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(bits));
    // Only the last path component is used, so the caller must join the name to the folder.
    std::filesystem::path name = file.filename();
    name += std::string(".") + digits + ".new";
    return name;
}

} // namespace wipora::files
