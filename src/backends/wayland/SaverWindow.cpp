// The saver's window on Wayland, one cover an output:
// - each a zwlr_layer_surface_v1 on the overlay layer of its output, anchored to all four edges,
//   over any exclusive zone, with the keyboard held exclusively, named "TfrmWipora"
// - made once the snapshot is taken, and shown at the output's full pixel size: a buffer of the
//   configured size times the output's integer scale, with that buffer scale
// - presents through one Framebuffer a cover, out of imgMain's own memory (ShownPicture.h): before
//   each tick the pictures take turns, then every cover commits with the rectangles that changed,
//   paced by the timer alone (an output that shows nothing sends no frame callbacks); a tick
//   whose picture the compositor still holds is skipped
// - the pointer hidden over every cover (a null cursor at each enter)
// - keys (modifiers alone too), buttons left, right, middle, side and extra (the wheel is no
//   click), pointer motion in the image's buffer pixels
// - an output whose global goes (or whose cover the compositor closes) takes its cover along;
//   with none left the window is gone. An output sway 1.7 disables keeps its global and its
//   cover, which it shows again, alive, once the output is back
// Missing: a compositor that never lets go of a picture it was shown stops the animation (keys,
// buttons and the mouse still end the saver); an output added while the saver runs is not
// covered; a cover keeps the scale and size its output had at the start, and one configured
// larger than its output shows the output's part alone. The removal of a global is not tested:
// sway 1.7 has no way to unplug a headless output.
#include "backends/wayland/SaverWindow.h"

#include "backends/wayland/DisplayContext.h"
#include "backends/wayland/Protocols.h"
#include "backends/wayland/ShownPicture.h"
#include "framework/Exceptions.h"
#include "platform/Platform.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace wipora::wayland {
namespace {

// A compositor answers a new layer surface at once; one that does not must not hold the saver.
constexpr auto ConfigureWait = std::chrono::seconds(3);

using Cover = WaylandSaverWindow::Cover;

void OnConfigure(void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width, std::uint32_t height)
{
    auto* cover = static_cast<Cover*>(data);
    cover->window->Configure(*cover, serial, width, height);
}

void OnClosed(void* data, zwlr_layer_surface_v1*)
{
    auto* cover = static_cast<Cover*>(data);
    cover->window->Close(*cover);
}

const zwlr_layer_surface_v1_listener LayerListener{OnConfigure, OnClosed};

WaylandSaverWindow* WindowOf(void* data) { return static_cast<WaylandSaverWindow*>(data); }

void OnPointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    WindowOf(data)->PointerEntered(serial);
    WindowOf(data)->PointerAt(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void OnPointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { WindowOf(data)->PointerAt(nullptr, 0, 0); }

void OnPointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    WindowOf(data)->PointerMoved(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void OnPointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button, std::uint32_t state)
{
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) WindowOf(data)->ButtonPressed(button);
}

void OnPointerAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void OnPointerFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisSteps(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The wheel is no click. The events from version 5 on are not sent to a seat bound at 4.
const wl_pointer_listener PointerListener{OnPointerEnter, OnPointerLeave, OnPointerMotion, OnPointerButton, OnPointerAxis,
                                          OnPointerFrame, OnAxisSource,   OnAxisStop,      OnAxisSteps,     OnAxisSteps};

void OnKeymap(void*, wl_keyboard*, std::uint32_t, std::int32_t file, std::uint32_t) { ::close(file); }
void OnKeyboardEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnKeyboardLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}

void OnKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state)
{
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) WindowOf(data)->KeyPressed(key);
}

void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

const wl_keyboard_listener KeyboardListener{OnKeymap, OnKeyboardEnter, OnKeyboardLeave, OnKey, OnModifiers, OnRepeatInfo};

bool IsClick(std::uint32_t button)
{
    return button == BTN_LEFT || button == BTN_RIGHT || button == BTN_MIDDLE || button == BTN_SIDE || button == BTN_EXTRA;
}

} // namespace

WaylandSaverWindow::WaylandSaverWindow(ErrorBox& errors, DisplayContext& context, SaverWindowEvents& events, const WindowParams& params)
    : SaverWindowBase(errors, events),
      context_(context),
      connection_(context.Connected())
{
    if (params.child) throw Exception("Wayland ではプレビューを表示できません (no preview on Wayland)");
    context_.SetSaverWindow(this);
}

WaylandSaverWindow::~WaylandSaverWindow()
{
    context_.SetSaverWindow(nullptr);
    connection_.OnSeatCapabilities({});
    for (const auto& cover : covers_) Drop(*cover);
    if (pointer_) wl_pointer_release(pointer_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    wl_display_flush(connection_.Get());
}

void WaylandSaverWindow::SetBounds(const Rect&) {}

void WaylandSaverWindow::ImagePlaced()
{
    const Surface* image = Image();
    if (!image) return;
    // Only the picture the platform made lies where the compositor reads.
    if (image->Memory() != context_.Picture()) throw Exception(NoSharedMemory);
    picture_ = context_.Picture();
    Present(image->Bounds());
}

void WaylandSaverWindow::Present(const Rect& changed)
{
    if (picture_) picture_->Changed(changed);
}

void WaylandSaverWindow::SetTimer(int intervalMs) { timer_.Set(intervalMs); }

void WaylandSaverWindow::Show()
{
    if (shown_) return;
    shown_ = true;
    for (const auto& output : connection_.Outputs())
        if (!output->gone && !output->place.Empty()) CoverOutput(*output);
    SeatOffers(connection_.SeatCapabilities());
    connection_.OnSeatCapabilities([this](std::uint32_t capabilities) { SeatOffers(capabilities); });
    // The first picture goes up with each configure; the saver starts once every cover has one.
    connection_.DispatchUntil(
        [this] {
            return std::all_of(covers_.begin(), covers_.end(), [](const auto& cover) { return cover->framebuffer || cover->closed; });
        },
        ConfigureWait);
    gone_ = std::none_of(covers_.begin(), covers_.end(), [](const auto& cover) { return !cover->closed; });
    if (gone_) Destroyed();
}

void WaylandSaverWindow::CoverOutput(const Output& output)
{
    auto cover = std::make_unique<Cover>();
    cover->window = this;
    cover->output = &output;
    cover->scale = output.scale;
    cover->surface = wl_compositor_create_surface(connection_.Compositor());
    cover->layer = zwlr_layer_shell_v1_get_layer_surface(connection_.LayerShell(), cover->surface, output.handle,
                                                         ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, SaverWindowClass);
    zwlr_layer_surface_v1_add_listener(cover->layer, &LayerListener, cover.get());
    zwlr_layer_surface_v1_set_anchor(cover->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                       ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(cover->layer, 0, 0);
    // -1: the whole output, panels' exclusive zones included.
    zwlr_layer_surface_v1_set_exclusive_zone(cover->layer, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(cover->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    wl_surface_set_buffer_scale(cover->surface, cover->scale);
    wl_surface_commit(cover->surface);
    covers_.push_back(std::move(cover));
}

void WaylandSaverWindow::Configure(Cover& cover, std::uint32_t serial, std::uint32_t width, std::uint32_t height)
{
    zwlr_layer_surface_v1_ack_configure(cover.layer, serial);
    // A later configure of the same size needs only its answer; the size is the first one's.
    if (cover.framebuffer || !picture_ || width == 0 || height == 0) {
        if (cover.framebuffer) wl_surface_commit(cover.surface);
        return;
    }
    cover.framebuffer.emplace(*picture_, cover.surface, cover.output->place, static_cast<int>(width) * cover.scale,
                              static_cast<int>(height) * cover.scale);
    cover.framebuffer->Commit();
}

void WaylandSaverWindow::Close(Cover& cover)
{
    if (cover.closed) return;
    if (pointerCover_ == &cover) pointerCover_ = nullptr;
    Drop(cover);
    cover.closed = true;
    if (shown_ && !gone_ && std::all_of(covers_.begin(), covers_.end(), [](const auto& each) { return each->closed; })) {
        gone_ = true;
        Destroyed();
    }
}

void WaylandSaverWindow::Drop(Cover& cover)
{
    cover.framebuffer.reset();
    if (cover.layer) zwlr_layer_surface_v1_destroy(cover.layer);
    if (cover.surface) wl_surface_destroy(cover.surface);
    cover.layer = nullptr;
    cover.surface = nullptr;
}

void WaylandSaverWindow::OutputRemoved(const Output& output)
{
    for (const auto& cover : covers_)
        if (cover->output == &output) Close(*cover);
}

void WaylandSaverWindow::SeatOffers(std::uint32_t capabilities)
{
    wl_seat* seat = connection_.Seat();
    if (!seat) return;
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer_, &PointerListener, this);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(keyboard_, &KeyboardListener, this);
    }
}

void WaylandSaverWindow::PointerEntered(std::uint32_t serial)
{
    if (context_.CursorHidden()) wl_pointer_set_cursor(pointer_, serial, nullptr, 0, 0);
}

void WaylandSaverWindow::PointerAt(wl_surface* surface, double x, double y)
{
    const auto found =
        std::find_if(covers_.begin(), covers_.end(), [&](const auto& cover) { return surface && cover->surface == surface; });
    pointerCover_ = found == covers_.end() ? nullptr : found->get();
    if (pointerCover_) PointerMoved(x, y);
}

void WaylandSaverWindow::PointerMoved(double x, double y)
{
    if (!pointerCover_) return;
    // In buffer pixels, as the image is: a logical pixel of a cover at scale 2 is two.
    const Rect& place = pointerCover_->output->place;
    pointerX_ = place.x + static_cast<int>(std::floor(x * pointerCover_->scale));
    pointerY_ = place.y + static_cast<int>(std::floor(y * pointerCover_->scale));
    MouseMove(pointerX_, pointerY_);
}

void WaylandSaverWindow::ButtonPressed(std::uint32_t button)
{
    if (IsClick(button)) Click(pointerX_, pointerY_);
}

void WaylandSaverWindow::KeyPressed(std::uint32_t key) { KeyDown(static_cast<int>(key)); }

int WaylandSaverWindow::MillisecondsToWake() const { return MillisecondsUntil(timer_.Next()); }

void WaylandSaverWindow::Wake()
{
    if (!timer_.TakeDue(TickTimer::Clock::now()) || !picture_) return;
    // The tick draws in the other picture: while the compositor still reads it, the tick waits
    // for the next.
    const int other = 1 - picture_->Current();
    if (std::any_of(covers_.begin(), covers_.end(),
                    [&](const auto& cover) { return cover->framebuffer && cover->framebuffer->Holds(other); }))
        return;
    picture_->Turn();
    Tick();
    // Every cover, changed or not, so that the compositor lets go of the picture the next tick
    // draws in.
    for (const auto& cover : covers_)
        if (cover->framebuffer) cover->framebuffer->Commit();
}

} // namespace wipora::wayland
