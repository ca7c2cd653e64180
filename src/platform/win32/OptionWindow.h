/*
 * Declares the Windows settings dialog, which the form drives through OptionWindow and whose
 * messages HandleMessage answers. It keeps references to the platform and the events, so both must
 * outlive it.
 */
#pragma once
#include "platform/OptionWindow.h"
#include "platform/win32/Window.h"

namespace wipora::win32 {

class Win32Platform;

inline constexpr wchar_t OptionWindowClass[] = L"TfrmOption";

class Win32OptionWindow final : public OptionWindow, public Window<Win32OptionWindow> {
public:
    Win32OptionWindow(Win32Platform& platform, OptionWindowEvents& events);
    ~Win32OptionWindow() override;

    void Show() override;
    void Close() override;

private:
    friend class Window<Win32OptionWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Win32Platform& platform_;
    OptionWindowEvents& events_;
};

} // namespace wipora::win32
