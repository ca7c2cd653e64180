#pragma once
// A case of input that ends the running saver: a name for the test's report, and how to give it
// to the saver's window.
#include <windows.h>

#include <functional>
#include <ostream>

namespace wipora::win32test {

struct EndingInput {
    const char* name;
    std::function<void(HWND saver)> give;
};

inline std::ostream& operator<<(std::ostream& out, const EndingInput& c) { return out << c.name; }

} // namespace wipora::win32test
