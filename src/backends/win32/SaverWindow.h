/*
 * Shows the saver's image in a topmost pop-up or a preview child, drawing changes at once and
 * passing input and timer messages on as events.
 */
#pragma once
#include "backends/win32/Window.h"
#include "platform/SaverWindowBase.h"

namespace wipora {
class Platform;
struct WindowParams;
} // namespace wipora

namespace wipora::win32 {

class Win32SaverWindow final : public SaverWindowBase, public Window<Win32SaverWindow> {
public:
    Win32SaverWindow(Platform& platform, SaverWindowEvents& events, const WindowParams& params);
    ~Win32SaverWindow() override;

    void SetBounds(const Rect& bounds) override;
    void Present(const Rect& changed) override;
    // Zero or less stops the timer.
    void SetTimer(int intervalMs) override;
    void Show() override;

private:
    friend class Window<Win32SaverWindow>;
    void ImagePlaced() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const Rect& area);

    // A child is shown without being activated or brought to the foreground.
    const bool child_;
};

} // namespace wipora::win32
