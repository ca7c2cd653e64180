#pragma once
// A stand-in for the settings dialog's window.
#include "options/OptionControls.h"
#include "options/OptionDesign.h"
#include "platform/Platform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace wipora::testing {

// The dialog's controls behave as on every system (OptionControls); this window records what
// they were shown and what the form set, and offers the user's actions to the tests.
class FakeOptionWindow final : public OptionControls {
public:
    FakeOptionWindow(Platform& platform, OptionWindowEvents& events)
        : OptionControls(platform, events),
          trackBarPosition(TrackBarPosition()),
          checked(Checked()),
          staticText(DesignOf(OptionControl::StaticText1).caption),
          statusText(DesignOf(OptionControl::StatusBar1).caption)
    {
        for (const ControlDesign& row : OptionDesign)
            if (row.kind == ControlKind::SpeedButton && Down(row.control)) down.insert(row.control);
    }

    void Show() override { shown = true; }
    void Close() override { closed = true; }
    void SetStaticText(std::string_view text) override { staticText = text; }
    void SetStatusText(std::string_view text) override { statusText = text; }
    void SetImage(OptionControl image, const Surface& picture) override { images[image] = &picture; }
    void Repaint(OptionControl image) override { ++repaints[image]; }
    void SetTimer(int intervalMs) override { timerMs = intervalMs; }
    void OpenWebAddress(std::string_view address) override { openedAddresses.emplace_back(address); }

    // The user's actions.
    void Click(OptionControl control) { Clicked(control); }
    void DragSlider(int position)
    {
        // The slider shows where it was dragged before it reports it.
        trackBarPosition = position;
        SliderMoved(position);
    }
    void Hover(OptionControl control) { PointerOver(control); }
    void Tick() { TimerTicked(); }

    bool shown = false;
    bool closed = false;
    // What the controls show.
    std::set<OptionControl> down;
    int trackBarPosition;
    bool checked;
    std::string staticText;
    std::string statusText;
    std::map<OptionControl, const Surface*> images;
    std::map<OptionControl, int> repaints;
    int timerMs = 0;
    std::vector<std::string> openedAddresses;

private:
    void ShowDown(OptionControl speedButton, bool isDown) override
    {
        if (isDown) down.insert(speedButton);
        else down.erase(speedButton);
    }
    void ShowTrackBarPosition(int position) override { trackBarPosition = position; }
    void ShowChecked(bool value) override { checked = value; }
};

} // namespace wipora::testing
