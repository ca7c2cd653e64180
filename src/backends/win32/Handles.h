/*
 * Ties each handle's release to its owner's lifetime, through the call that matches how it was
 * obtained, so early returns and exceptions release it too.
 */
#pragma once
// Owners for the Win32 handles the backend holds.
#include <windows.h>

#include <memory>

namespace wipora::win32 {

struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        // CreateFileW fails with this value, not null; a UniqueHandle holding it still tests true.
        if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const
    {
        if (object) DeleteObject(object);
    }
};
using UniqueGdiObject = std::unique_ptr<void, GdiObjectDeleter>;

struct DcDeleter {
    void operator()(HDC dc) const
    {
        // For created contexts only; one from GetDC needs ReleaseDC.
        if (dc) DeleteDC(dc);
    }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// The screen's drawing context, released again when it goes.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    // A copy would release the same context twice.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc()
    {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

} // namespace wipora::win32
