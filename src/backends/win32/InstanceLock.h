#pragma once
// One process at a time on the system: a named mutex, created owned and held until the process
// ends (the system lets go of it then, however the process ends).
#include "backends/win32/Handles.h"

#include <string_view>

namespace wipora::win32 {

// The name another instance of the program finds.
inline constexpr std::wstring_view InstanceLockName = L"Wipora";

class InstanceLock {
public:
    // Takes the lock; Held() is false when the mutex exists already or the system reports any
    // error for its making.
    explicit InstanceLock(std::wstring_view name);

    bool Held() const { return held_; }

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

} // namespace wipora::win32
