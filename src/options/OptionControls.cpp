/*
 * Holds the dialog's control state and decides how it changes, leaving the drawing to the
 * backend's Show functions. The form's setters and the user's actions meet in the same fields,
 * which are updated before any event goes out, so a handler that asks already sees the new state.
 */
#include "options/OptionControls.h"

#include "framework/Dispatch.h"
#include "options/OptionDesign.h"
#include "settings/SaverOptions.h"

#include <algorithm>
#include <functional>

namespace wipora {

OptionControls::OptionControls(ErrorBox& errors, OptionWindowEvents& events)
    : errors_(errors),
      events_(events),
      trackBarPosition_(DesignOf(OptionControl::TrackBar1).value),
      checked_(DesignOf(OptionControl::CheckBox1).value != 0)
{
    // Only the state is filled in: the Show functions are pure virtual here and the backend is not
    // constructed yet.
    for (const ControlDesign& row : OptionDesign)
        if (row.kind == ControlKind::SpeedButton) down_[Index(row.control)] = row.value != 0;
}

void OptionControls::SetDown(OptionControl speedButton)
{
    const int group = DesignOf(speedButton).group;
    for (const ControlDesign& row : OptionDesign) {
        if (row.kind != ControlKind::SpeedButton || row.group != group) continue;
        down_[Index(row.control)] = row.control == speedButton;
        ShowDown(row.control, row.control == speedButton);
    }
}

void OptionControls::SetTrackBarPosition(int position)
{
    // Clamped here: a native slider may keep a clamped value yet draw no thumb.
    position = std::clamp(position, PowerField.low, PowerField.high);
    // Compared after clamping: a call with 15 while the slider stands at 10 changes and reports
    // nothing.
    if (position == trackBarPosition_) return;
    trackBarPosition_ = position;
    ShowTrackBarPosition(position);
    events_.TrackBar1Change(position);
}

void OptionControls::SetChecked(bool checked)
{
    if (checked == checked_) return;
    checked_ = checked;
    ShowChecked(checked);
    events_.CheckBox1Click(checked);
}

void OptionControls::Clicked(OptionControl control)
{
    // The check box is handled apart because its event carries the new state, which the design's
    // click handlers, having no parameter, cannot.
    if (control == OptionControl::CheckBox1) {
        checked_ = !checked_;
        ShowChecked(checked_);
        Dispatch(errors_, [this, checked = checked_] { events_.CheckBox1Click(checked); });
        return;
    }
    const ControlDesign& row = DesignOf(control);
    // Group 0 means no group. SetDown would take all such buttons for one group and leave the
    // pressed one down.
    if (row.kind == ControlKind::SpeedButton && row.group != 0) SetDown(control);
    if (const auto handler = row.click) Dispatch(errors_, [this, handler] { std::invoke(handler, events_); });
}

void OptionControls::SliderMoved(int position)
{
    trackBarPosition_ = position;
    Dispatch(errors_, [this, position] { events_.TrackBar1Change(position); });
}

void OptionControls::PointerOver(OptionControl control)
{
    if (const auto handler = DesignOf(control).mouseMove) Dispatch(errors_, [this, handler] { std::invoke(handler, events_); });
}

void OptionControls::EscapePressed()
{
    // Escape shares the Cancel button's handler, so both leave the dialog the same way.
    Dispatch(errors_, [this] { events_.Button2Click(); });
}

void OptionControls::TimerTicked()
{
    Dispatch(errors_, [this] { events_.Timer1Timer(); });
}

} // namespace wipora
