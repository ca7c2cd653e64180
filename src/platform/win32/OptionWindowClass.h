#pragma once
// Registering the settings dialog's window classes (the dialog's own and the speed button's).
#include <windows.h>

namespace wipora::win32 {

// Registers the class for this program unless it already is: each window registers its class
// when it is made.
inline void RegisterClassOnce(WNDCLASSEXW windowClass)
{
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &registered)) return;
    RegisterClassExW(&windowClass);
}

} // namespace wipora::win32
