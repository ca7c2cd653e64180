// The Wayland connection:
// - binds wl_compositor 4 (damage in buffer pixels), wl_shm, wl_seat up to 4, wl_output up to 3,
//   zxdg_output_manager_v1 up to 2, zwlr_layer_shell_v1 up to 4, zwlr_screencopy_manager_v1 up
//   to 3, each at the lower of ours and the compositor's version
// - an output's mode, integer scale and logical size (xdg-output), read before the constructor
//   returns; an output announced later is described at once, one removed is marked gone
// - waits for events by poll(2) with a deadline, never a busy wait
// Missing: an output's transform is not read: without xdg-output a rotated output is taken at
// its mode's size as it is.
#include "backends/wayland/Connection.h"

#include "backends/wayland/Protocols.h"
#include "framework/Exceptions.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace wipora::wayland {
namespace {

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered, std::uint32_t wanted)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    static_cast<Connection*>(data)->Announce(registry, name, interface, version);
}

void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) { static_cast<Connection*>(data)->Remove(name); }

const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

void OnGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*, const char*,
                std::int32_t)
{
}

void OnMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* output = static_cast<Output*>(data);
    output->modeWidth = width;
    output->modeHeight = height;
}

void OnDone(void*, wl_output*) {}

void OnScale(void* data, wl_output*, std::int32_t factor) { static_cast<Output*>(data)->scale = std::max(1, factor); }

void OnOutputText(void*, wl_output*, const char*) {}

// Name and description come from version 4 on, which is not bound; they are here all the same.
const wl_output_listener OutputListener{OnGeometry, OnMode, OnDone, OnScale, OnOutputText, OnOutputText};

void OnLogicalPosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}

void OnLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height)
{
    auto* output = static_cast<Output*>(data);
    output->logicalWidth = width;
    output->logicalHeight = height;
}

void OnXdgDone(void*, zxdg_output_v1*) {}
void OnXdgName(void*, zxdg_output_v1*, const char*) {}
void OnXdgDescription(void*, zxdg_output_v1*, const char*) {}

void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities) { static_cast<Connection*>(data)->SeatOffers(capabilities); }
void OnSeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener SeatListener{OnCapabilities, OnSeatName};

const zxdg_output_v1_listener XdgOutputListener{OnLogicalPosition, OnLogicalSize, OnXdgDone, OnXdgName, OnXdgDescription};

} // namespace

Connection::Connection()
{
    display_ = wl_display_connect(nullptr);
    if (!display_) throw Exception("Wayland のコンポジターに接続できません (cannot connect to the Wayland compositor)");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &RegistryListener, this);
    // The globals, then what each bound output says of itself, then xdg-output's part of it.
    wl_display_roundtrip(display_);
    for (const auto& output : outputs_) Describe(*output);
    wl_display_roundtrip(display_);
    wl_display_roundtrip(display_);
}

Connection::~Connection()
{
    for (const auto& output : outputs_) {
        if (output->xdg) zxdg_output_v1_destroy(output->xdg);
        if (output->handle) wl_output_destroy(output->handle);
    }
    if (xdgOutputs_) zxdg_output_manager_v1_destroy(xdgOutputs_);
    if (screencopy_) zwlr_screencopy_manager_v1_destroy(screencopy_);
    if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
    if (seat_) wl_seat_destroy(seat_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void Connection::Announce(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    const auto is = [&](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
    if (is(wl_compositor_interface) && version >= 4) compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    else if (is(wl_shm_interface)) shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    else if (is(wl_seat_interface) && !seat_) {
        seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 4);
        wl_seat_add_listener(seat_, &SeatListener, this);
    } else if (is(zxdg_output_manager_v1_interface))
        xdgOutputs_ = Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 2);
    else if (is(zwlr_layer_shell_v1_interface))
        layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 4);
    else if (is(zwlr_screencopy_manager_v1_interface))
        screencopy_ = Bind<zwlr_screencopy_manager_v1>(registry, name, zwlr_screencopy_manager_v1_interface, version, 3);
    else if (is(wl_output_interface)) {
        auto output = std::make_unique<Output>();
        output->globalName = name;
        output->handle = Bind<wl_output>(registry, name, wl_output_interface, version, 3);
        wl_output_add_listener(output->handle, &OutputListener, output.get());
        // One announced after the first roundtrip is described at once.
        if (xdgOutputs_) Describe(*output);
        outputs_.push_back(std::move(output));
    }
}

void Connection::Describe(Output& output)
{
    if (!xdgOutputs_ || output.xdg) return;
    output.xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs_, output.handle);
    zxdg_output_v1_add_listener(output.xdg, &XdgOutputListener, &output);
}

void Connection::Remove(std::uint32_t name)
{
    for (const auto& output : outputs_) {
        if (output->gone || output->globalName != name) continue;
        output->gone = true;
        if (outputRemoved_) outputRemoved_(*output);
        if (output->xdg) zxdg_output_v1_destroy(output->xdg);
        wl_output_destroy(output->handle);
        output->xdg = nullptr;
        output->handle = nullptr;
    }
}

void Connection::SeatOffers(std::uint32_t capabilities)
{
    seatCapabilities_ = capabilities;
    if (seatChanged_) seatChanged_(capabilities);
}

bool Connection::DispatchFor(int timeoutMs)
{
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0) return false;
    // A full socket only delays what we send; the next round sends it.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return false;
    }
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    if (::poll(&connection, 1, timeoutMs) > 0) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        wl_display_cancel_read(display_);
    }
    return wl_display_dispatch_pending(display_) >= 0;
}

bool Connection::DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !DispatchFor(static_cast<int>(left))) return false;
    }
    return true;
}

} // namespace wipora::wayland
