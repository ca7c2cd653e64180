#pragma once
// The message and error boxes on Windows, as the system's message boxes.
#include <windows.h>

#include <string_view>

namespace wipora::win32 {

enum class BoxKind {
    Plain,
    Error
};

// A box under the application title with one OK button, run until it is dismissed; modal to
// owner when one is given.
void RunMessageBox(BoxKind kind, std::string_view text, HWND owner);

} // namespace wipora::win32
