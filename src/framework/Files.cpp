#include "framework/Files.h"

namespace wipora::files {

std::string DisplayName(const std::filesystem::path& file)
{
    const std::u8string name = file.u8string();
    return {name.begin(), name.end()};
}

EFOpenError CannotOpenError(const std::filesystem::path& file) { return EFOpenError("ファイル " + DisplayName(file) + " は開けません"); }

EFCreateError CannotCreateError(const std::filesystem::path& file)
{
    return EFCreateError("ファイル " + DisplayName(file) + " を作成できません");
}

} // namespace wipora::files
