#pragma once
#include "backends/wayland/Connection.h"
#include "backends/wayland/Framebuffer.h"
#include "platform/SaverWindowBase.h"
#include "platform/TickTimer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

struct wl_surface;
struct wl_pointer;
struct wl_keyboard;
struct zwlr_layer_surface_v1;

namespace wipora {
class ErrorBox;
struct WindowParams;
} // namespace wipora

namespace wipora::wayland {

class DisplayContext;
class ShownPicture;

class WaylandSaverWindow final : public SaverWindowBase {
public:
    // The saver's covers, one layer surface an output, made when it is shown. Raises Exception
    // for a preview, which Wayland has no host window for.
    WaylandSaverWindow(ErrorBox& errors, DisplayContext& context, SaverWindowEvents& events, const WindowParams& params);
    ~WaylandSaverWindow() override;

    void SetBounds(const Rect& bounds) override;
    void Present(const Rect& changed) override;
    void SetTimer(int intervalMs) override;
    void Show() override;

    // The message loop's side. The loop ends when the window is gone: when no output is left to
    // cover.
    bool Gone() const { return gone_; }
    // How long the loop may sleep before a tick is due; -1 when only an event can bring work.
    int MillisecondsToWake() const;
    void Wake();
    // The output has gone: its cover goes with it.
    void OutputRemoved(const Output& output);

    // One output's layer surface; the listeners' side.
    struct Cover {
        WaylandSaverWindow* window = nullptr;
        const Output* output = nullptr;
        wl_surface* surface = nullptr;
        zwlr_layer_surface_v1* layer = nullptr;
        int scale = 1;
        std::optional<Framebuffer> framebuffer;
        bool closed = false;
    };
    void Configure(Cover& cover, std::uint32_t serial, std::uint32_t width, std::uint32_t height);
    void Close(Cover& cover);
    void PointerAt(wl_surface* surface, double x, double y);
    void PointerMoved(double x, double y);
    void PointerEntered(std::uint32_t serial);
    void ButtonPressed(std::uint32_t button);
    void KeyPressed(std::uint32_t key);
    void SeatOffers(std::uint32_t capabilities);

private:
    void ImagePlaced() override;
    void CoverOutput(const Output& output);
    void Drop(Cover& cover);

    DisplayContext& context_;
    Connection& connection_;
    // imgMain's memory, once the image is set.
    ShownPicture* picture_ = nullptr;
    std::vector<std::unique_ptr<Cover>> covers_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    // The cover under the pointer and where the pointer is, in the image's buffer pixels.
    const Cover* pointerCover_ = nullptr;
    int pointerX_ = 0;
    int pointerY_ = 0;
    bool shown_ = false;
    bool gone_ = false;
    TickTimer timer_;
};

} // namespace wipora::wayland
