#pragma once
// The message and error boxes on Windows, as the system's message boxes.
#include <string_view>

namespace wipora::win32 {

enum class BoxKind {
    Plain,
    Error
};

// A box under the application title with one OK button, run until it is dismissed.
void RunMessageBox(BoxKind kind, std::string_view text);

} // namespace wipora::win32
