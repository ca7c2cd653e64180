#pragma once
// The settings dialog's window as its form sees it: the controls the form sets, and the events
// the controls report. Which control is where, and which handler serves it, is the form's
// design (options/OptionDesign.h), from which every backend builds the same dialog.
#include "pixels/Surface.h"

#include <string_view>

namespace wipora {

// The dialog's controls, by the form's names for them.
enum class OptionControl {
    imgDisp,
    GroupBox1,
    SpeedButton1,
    SpeedButton2,
    GroupBox2,
    SpeedButton3,
    SpeedButton4,
    GroupBox3,
    TrackBar1,
    StaticText1,
    Label4,
    Label7,
    Label5,
    Button1,
    Button2,
    Label6,
    Label3,
    Label1,
    SpeedButton5,
    StatusBar1,
    CheckBox1,
    imgAnim,
};
inline constexpr int OptionControlCount = static_cast<int>(OptionControl::imgAnim) + 1;

// Every event arrives through Dispatch, except those that a setter of OptionWindow reports
// while it runs: they reach the form inside the call that caused them.
class OptionWindowEvents {
public:
    virtual void SpeedButton1Click() = 0;
    virtual void SpeedButton2Click() = 0;
    virtual void SpeedButton3Click() = 0;
    virtual void SpeedButton4Click() = 0;
    virtual void SpeedButton5Click() = 0;
    virtual void TrackBar1Change(int position) = 0;
    virtual void CheckBox1Click(bool checked) = 0;
    virtual void Button1Click() = 0;
    // Cancel: also what Esc reports. The close button closes the window without any event.
    virtual void Button2Click() = 0;
    virtual void Timer1Timer() = 0;

    virtual void SpeedButton1MouseMove() = 0;
    virtual void SpeedButton2MouseMove() = 0;
    virtual void SpeedButton3MouseMove() = 0;
    virtual void SpeedButton4MouseMove() = 0;
    virtual void SpeedButton5MouseMove() = 0;
    virtual void Button1MouseMove() = 0;
    virtual void Button2MouseMove() = 0;
    virtual void imgDispMouseMove() = 0;

protected:
    ~OptionWindowEvents() = default;
};

class OptionWindow {
public:
    virtual ~OptionWindow() = default;

    virtual void Show() = 0;
    // Closes the dialog, which ends the message loop.
    virtual void Close() = 0;

    // Presses a speed button of a group as the user's click would: the other button of its
    // group comes up. Unlike the click, reports nothing.
    virtual void SetDown(OptionControl speedButton) = 0;
    // Moves TrackBar1 (clamped to its range); when the position changes, TrackBar1Change is
    // reported.
    virtual void SetTrackBarPosition(int position) = 0;
    // Checks or clears CheckBox1; when its state changes, CheckBox1Click is reported.
    virtual void SetChecked(bool checked) = 0;
    virtual void SetStaticText(std::string_view text) = 0; // StaticText1's caption
    virtual void SetStatusText(std::string_view text) = 0; // the status bar's only panel

    // The picture an image control shows from its top-left corner, read at every repaint; it
    // must outlive the window. An empty picture shows the control blank.
    virtual void SetImage(OptionControl image, const Surface& picture) = 0;
    // Repaints an image control from its picture at once.
    virtual void Repaint(OptionControl image) = 0;

    // Timer1: a tick every intervalMs milliseconds; 0 stops it.
    virtual void SetTimer(int intervalMs) = 0;
    // Asks the system to open a web address with its default handler, shown normally and owned
    // by the dialog. Whether that worked is not reported.
    virtual void OpenWebAddress(std::string_view address) = 0;
};

} // namespace wipora
