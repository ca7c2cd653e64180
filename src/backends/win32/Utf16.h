#pragma once
// Text is UTF-8 inside the program and UTF-16 at the Win32 boundary (the W functions only).
#include <string>
#include <string_view>

namespace wipora::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace wipora::win32
