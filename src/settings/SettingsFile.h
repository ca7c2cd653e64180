#pragma once
// The settings file: eight lines, each key line followed by its value line.
#include "settings/SaverOptions.h"

#include <filesystem>
#include <string_view>

namespace wipora {

// Never fails for a missing or unopenable file (the defaults); raises EFOpenError for a file
// that cannot be loaded, EConvertError for a value line that is no integer and EListError for
// a key on the last line.
SaverOptions ReadOption(const std::filesystem::path& file);

// The settings a file with these bytes holds, out-of-range values already replaced by their
// defaults; raises like ReadOption.
SaverOptions ParseOptions(std::string_view bytes);

// Replaces the file with the eight lines, each ended by CR LF. Raises EFCreateError.
void SaveOption(const std::filesystem::path& file, const SaverOptions& options);

} // namespace wipora
