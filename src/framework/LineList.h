#pragma once
#include <string_view>
#include <vector>

namespace wipora {

// Splits a text file's bytes into lines, as the framework's line lists load them: a line ends at
// CR LF, a lone CR or a lone LF; a line end at the very end does not begin another, empty line;
// reading stops at a zero byte. The views point into bytes.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace wipora
