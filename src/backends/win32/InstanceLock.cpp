#include "backends/win32/InstanceLock.h"

#include <string>

namespace wipora::win32 {

InstanceLock::InstanceLock(std::wstring_view name)
{
    // Any error counts, above all that a mutex of this name already exists.
    SetLastError(ERROR_SUCCESS);
    mutex_.reset(CreateMutexW(nullptr, TRUE, std::wstring(name).c_str()));
    held_ = mutex_ && GetLastError() == ERROR_SUCCESS;
}

} // namespace wipora::win32
