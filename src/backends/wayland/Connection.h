#pragma once
// The connection to the Wayland compositor and the globals the saver uses: the compositor,
// wl_shm, the layer shell, screencopy, the seat, xdg-output, and every output with what the
// compositor says of it. Outputs that come and go while the saver runs are followed.
#include "pixels/Surface.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct zwlr_layer_shell_v1;
struct zwlr_screencopy_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace wipora::wayland {

struct Output {
    wl_output* handle = nullptr;
    std::uint32_t globalName = 0;
    zxdg_output_v1* xdg = nullptr;
    int scale = 1;
    int modeWidth = 0;
    int modeHeight = 0;
    int logicalWidth = 0; // from xdg-output; 0 when the compositor has none
    int logicalHeight = 0;
    bool gone = false;
    // Where the output lies in the saver's picture, in buffer pixels; empty until the platform
    // places it.
    Rect place;

    // The size of a buffer that covers the output at its full pixel size: its logical size at
    // the integer scale the compositor announces (above a fractional one), else its mode.
    int PixelWidth() const { return logicalWidth > 0 ? logicalWidth * scale : modeWidth; }
    int PixelHeight() const { return logicalHeight > 0 ? logicalHeight * scale : modeHeight; }
};

class Connection {
public:
    // To the compositor WAYLAND_DISPLAY names; raises Exception when there is none. Returns
    // once the globals and what the outputs say of themselves have arrived.
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* Get() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
    zwlr_screencopy_manager_v1* Screencopy() const { return screencopy_; }
    wl_seat* Seat() const { return seat_; }
    // Every output seen, in the order the compositor announced them; those removed stay,
    // marked gone, so that a pointer to one stays valid.
    const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }

    // Called with an output the compositor has just removed, before its handle goes.
    void OnOutputRemoved(std::function<void(Output&)> handler) { outputRemoved_ = std::move(handler); }
    // What the seat offers now (wl_seat capabilities), and a handler called whenever that
    // changes; the seat says it once as it is bound, before anyone asks.
    std::uint32_t SeatCapabilities() const { return seatCapabilities_; }
    void OnSeatCapabilities(std::function<void(std::uint32_t)> handler) { seatChanged_ = std::move(handler); }
    void SeatOffers(std::uint32_t capabilities);

    // Reads and dispatches events until done() holds, or the time is up (false then), or the
    // connection fails (false too).
    bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Waits for events until the timeout (-1: for ever) or one arrives, and dispatches them;
    // false when the connection failed.
    bool DispatchFor(int timeoutMs);

    // The registry's side.
    void Announce(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void Remove(std::uint32_t name);

private:
    void Describe(Output& output);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    zwlr_screencopy_manager_v1* screencopy_ = nullptr;
    wl_seat* seat_ = nullptr;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::function<void(Output&)> outputRemoved_;
    std::uint32_t seatCapabilities_ = 0;
    std::function<void(std::uint32_t)> seatChanged_;
};

} // namespace wipora::wayland
