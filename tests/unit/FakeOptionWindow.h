/*
 * Keeps the settings dialog's state in public fields, so a test can act as the user and then read
 * what the form did. Calls from the form arrive through the OptionWindow overrides, which record
 * values and raise change events directly. Click, DragSlider, Hover and Tick go the other way:
 * they run the form's handlers under Dispatch, after Click and DragSlider have updated the
 * control's state.
 */
#pragma once
// A stand-in for the settings dialog's window.
#include "framework/Dispatch.h"
#include "options/OptionDesign.h"
#include "platform/OptionWindow.h"
#include "platform/Platform.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wipora::testing {

// The dialog's controls as the real ones behave: they start as designed, speed buttons of a
// group release each other, and the slider and the check box report their changes, also those
// that the form makes. The user's actions go through Dispatch, as the system's events do.
class FakeOptionWindow final : public OptionWindow {
public:
    FakeOptionWindow(Platform& platform, OptionWindowEvents& events) : platform_(platform), events_(events)
    {
        for (const ControlDesign& row : OptionDesign)
            if (row.kind == ControlKind::SpeedButton && row.value) down.insert(row.control);
        trackBarPosition = DesignOf(OptionControl::TrackBar1).value;
        checked = DesignOf(OptionControl::CheckBox1).value != 0;
        staticText = DesignOf(OptionControl::StaticText1).caption;
        statusText = DesignOf(OptionControl::StatusBar1).caption;
    }

    void Show() override { shown = true; }
    void Close() override { closed = true; }
    void SetDown(OptionControl speedButton) override
    {
        // This also removes the button itself if it was down, and the insert below puts it back,
        // so one button of the group is down afterwards.
        std::erase_if(down, [&](OptionControl other) { return DesignOf(other).group == DesignOf(speedButton).group; });
        down.insert(speedButton);
    }
    void SetTrackBarPosition(int position) override
    {
        // Clamping comes before the comparison, so asking for a position beyond the end the slider
        // already stands at raises no event.
        position = std::clamp(position, PowerField.low, PowerField.high);
        if (position == trackBarPosition) return;
        trackBarPosition = position;
        events_.TrackBar1Change(position);
    }
    void SetChecked(bool value) override
    {
        if (value == checked) return;
        // Stored before the event, so a handler that sets the same value again returns at the
        // check above instead of recursing.
        checked = value;
        events_.CheckBox1Click(value);
    }
    void SetStaticText(std::string_view text) override { staticText = text; }
    void SetStatusText(std::string_view text) override { statusText = text; }
    // Keeps the picture's address, not a copy, so the surface must still exist when a test looks
    // at it.
    void SetImage(OptionControl image, const Surface& picture) override { images[image] = &picture; }
    void Repaint(OptionControl image) override { ++repaints[image]; }
    void SetTimer(int intervalMs) override { timerMs = intervalMs; }
    void OpenWebAddress(std::string_view address) override { openedAddresses.emplace_back(address); }

    // The user's actions.
    void Click(OptionControl control)
    {
        const ControlDesign& row = DesignOf(control);
        if (control == OptionControl::CheckBox1) {
            checked = !checked;
            Dispatch(platform_, [&] { events_.CheckBox1Click(checked); });
            return;
        }
        // The button is down before its handler runs, as the handler may read or change the state.
        // Group 0 means no group, and such a button doesn't stay down.
        if (row.group != 0) SetDown(control);
        if (const auto handler = row.click) Dispatch(platform_, [this, handler] { (events_.*handler)(); });
    }
    void DragSlider(int position)
    {
        // Stored as given, without clamping, and the event follows even if the position is
        // unchanged.
        trackBarPosition = position;
        Dispatch(platform_, [&] { events_.TrackBar1Change(position); });
    }
    void Hover(OptionControl control)
    {
        if (const auto handler = DesignOf(control).mouseMove) Dispatch(platform_, [this, handler] { (events_.*handler)(); });
    }
    void Tick() { Dispatch(platform_, [&] { events_.Timer1Timer(); }); }

    bool shown = false;
    bool closed = false;
    std::set<OptionControl> down;
    int trackBarPosition = 0;
    bool checked = false;
    std::string staticText;
    std::string statusText;
    std::map<OptionControl, const Surface*> images;
    std::map<OptionControl, int> repaints;
    int timerMs = 0;
    std::vector<std::string> openedAddresses;

private:
    Platform& platform_;
    OptionWindowEvents& events_;
};

} // namespace wipora::testing
