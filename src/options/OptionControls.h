#pragma once
// The settings dialog's controls as they behave on every system: which speed buttons are down,
// where the slider stands, whether the check box is checked, and how the user's actions reach
// the form. A backend derives from it, shows each state it decides on the native control and
// reports what the user did to the native controls.
#include "framework/Application.h"
#include "platform/OptionWindow.h"

#include <array>
#include <cstddef>

namespace wipora {

class OptionControls : public OptionWindow {
public:
    // Every speed button of the group shows whether it is the one pressed.
    void SetDown(OptionControl speedButton) final;
    // A change is reported inside the call, not through Dispatch: the form's caller sees its
    // failure. No change reports nothing.
    void SetTrackBarPosition(int position) final;
    void SetChecked(bool checked) final;

    // What the controls show; at first, as designed.
    bool Down(OptionControl speedButton) const { return down_[Index(speedButton)]; }
    int TrackBarPosition() const { return trackBarPosition_; }
    bool Checked() const { return checked_; }

protected:
    OptionControls(ErrorBox& errors, OptionWindowEvents& events);

    // What the user did, each handled through Dispatch.
    // A grouped speed button goes down and its partner up, even when it was down already; the
    // check box toggles; then the control's click handler, where the design gives one.
    void Clicked(OptionControl control);
    // The slider's new position, which its native control already shows: reported even when
    // it is the old one, as the native control reports every step of a drag.
    void SliderMoved(int position);
    void PointerOver(OptionControl control);
    void EscapePressed();
    void TimerTicked();

    // Show a state on the native control. Called for every state decided here, also one the
    // native control may show already: a native toggle button may have toggled itself.
    virtual void ShowDown(OptionControl speedButton, bool down) = 0;
    virtual void ShowTrackBarPosition(int position) = 0;
    virtual void ShowChecked(bool checked) = 0;

private:
    static constexpr std::size_t Index(OptionControl control) { return static_cast<std::size_t>(control); }

    ErrorBox& errors_;
    OptionWindowEvents& events_;
    std::array<bool, OptionControlCount> down_{};
    int trackBarPosition_;
    bool checked_;
};

} // namespace wipora
