#pragma once
// The settings file: eight lines, each key line followed by its value line.
#include "settings/SaverOptions.h"

#include <filesystem>
#include <string_view>

namespace wipora {

// Never fails for a missing or unopenable file (the defaults); raises EFOpenError for a file
// that cannot be loaded, EConvertError for a value line that is no integer, EListError for a
// key on the last line, and Exception for bytes that are no text: a NUL, or UTF-16 that does
// not decode. The file may be in any encoding an editor saves text in (framework/Text.h), and a
// key line may end in blanks.
SaverOptions ReadOption(const std::filesystem::path& file);

// The settings the file's bytes hold, out-of-range values already replaced by their defaults;
// raises like ReadOption, naming the file where a message names it.
SaverOptions ParseOptions(std::string_view bytes, const std::filesystem::path& file);

// Replaces the file with the eight lines, each ended by CR LF. Raises EFCreateError.
void SaveOption(const std::filesystem::path& file, const SaverOptions& options);

} // namespace wipora
