#pragma once
#include "backends/x11/Framebuffer.h"
#include "platform/SaverWindowBase.h"
#include "platform/TickTimer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

namespace wipora {
class ErrorBox;
struct WindowParams;
} // namespace wipora

namespace wipora::x11 {

class DisplayContext;

class X11SaverWindow final : public SaverWindowBase {
public:
    // The full-screen saver window; with params.child, a child of the preview host; in a hack
    // run (the context has a host window), the host window itself.
    X11SaverWindow(ErrorBox& errors, DisplayContext& context, SaverWindowEvents& events, const WindowParams& params);
    ~X11SaverWindow() override;

    void SetBounds(const Rect& bounds) override;
    void Present(const Rect& changed) override;
    void SetTimer(int intervalMs) override;
    void Show() override;

    // The message loop's side. The loop ends when the window is gone.
    bool Gone() const { return gone_; }
    void HandleEvent(const XEvent& event);
    // When Wake next has work: a tick, or another try at the input grabs; nullopt when only an
    // event can bring work.
    std::optional<TickTimer::Clock::time_point> NextWake() const;
    // Whether the ticks come so often that the loop may sleep to the next wake without watching
    // for events (TickTimer::Frequent).
    bool TicksFrequently() const { return timer_.Frequent(); }
    void Wake();
    // Shows the context's cursor state on the window, where XFixes cannot hide the cursor.
    void ApplyCursor();

private:
    enum class Kind {
        Saver,
        Preview,
        Hosted
    };
    using Clock = TickTimer::Clock;

    // Our own window is destroyed with the object; a host's window is never ours to destroy.
    class WindowHandle {
    public:
        WindowHandle() = default;
        WindowHandle(const WindowHandle&) = delete;
        WindowHandle& operator=(const WindowHandle&) = delete;
        ~WindowHandle();
        void Own(Display* display, ::Window window);
        void Borrow(::Window window) { id_ = window; }
        ::Window Id() const { return id_; }

    private:
        Display* display_ = nullptr; // set only for a window of ours
        ::Window id_ = 0;
    };

    void ImagePlaced() override;
    void CreateSaver();
    void CreatePreview(::Window host);
    void UseHost(::Window host);
    void Paint(const Rect& area);
    // Whether the window shows the image shrunk, as a hack's preview pane does; and where.
    bool Miniature() const;
    Rect Fitted() const;
    void PaintMiniature(const Rect& area);
    void TakeInput();
    Cursor BlankCursor();

    DisplayContext& context_;
    Display* display_;
    Kind kind_ = Kind::Saver;
    WindowHandle window_;
    ::Window host_ = 0; // the preview host or the hack host; 0 for the saver
    std::optional<Framebuffer> framebuffer_;
    bool gone_ = false;
    bool shown_ = false;
    Rect size_;
    TickTimer timer_;
    std::optional<Clock::time_point> nextGrab_;
    bool keyboardGrabbed_ = false;
    bool pointerGrabbed_ = false;
    Cursor blankCursor_ = 0;
};

} // namespace wipora::x11
