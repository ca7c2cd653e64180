#pragma once
#include "platform/SaverWindow.h"
#include "backends/win32/Window.h"

namespace wipora {
class Platform;
struct WindowParams;
} // namespace wipora

namespace wipora::win32 {

inline constexpr wchar_t SaverWindowClass[] = L"TfrmWipora";

class Win32SaverWindow final : public SaverWindow, public Window<Win32SaverWindow> {
public:
    Win32SaverWindow(Platform& platform, SaverWindowEvents& events, const WindowParams& params);
    ~Win32SaverWindow() override;

    void SetBounds(const Rect& bounds) override;
    void SetImage(const Surface& image, const Rect& placement) override;
    void Present(const Rect& changed) override;
    void SetTimer(int intervalMs) override;
    void Show() override;

private:
    friend class Window<Win32SaverWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area);
    bool OverImage(int x, int y) const;

    Platform& platform_;
    SaverWindowEvents& events_;
    const bool child_;
    const Surface* image_ = nullptr;
    Rect placement_;
};

} // namespace wipora::win32
