// The message and error boxes on Windows:
// - MessageBoxW, the application title as its caption and an OK button; the plain box has no
//   icon, the error box the error icon
// - owned by the settings dialog while that is open: the dialog is disabled under it, so that
//   its OK cannot raise a second box
// - the text as the core shapes it for a box (framework/Text.h)
// - topmost and brought to the foreground, so that a box raised while the saver's topmost
//   window shows is never behind it
// Missing: nothing known.
#include "backends/win32/MessageBox.h"

#include "backends/win32/Utf16.h"
#include "framework/Application.h"
#include "framework/Text.h"

#include <windows.h>

namespace wipora::win32 {

void RunMessageBox(BoxKind kind, std::string_view text, HWND owner)
{
    const UINT icon = kind == BoxKind::Error ? MB_ICONERROR : 0;
    MessageBoxW(owner, Widen(BoxText(text)).c_str(), Widen(ApplicationTitle).c_str(), MB_OK | icon | MB_TOPMOST | MB_SETFOREGROUND);
}

} // namespace wipora::win32
