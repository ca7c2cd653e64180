/*
 * Runs the settings dialog: loads the settings into the controls, records the user's choices and
 * saves them on OK. Action, Speed, Power and Rogo hold the choices between events, and both saves
 * write what Options() returns. A timer animates the picture by copying one frame of a strip at a
 * time. Reading and saving ask the platform for their paths separately, so the two need not be the
 * same.
 */
#include "options/TfrmOption.h"

#include "framework/Dispatch.h"
#include "options/OptionDesign.h"
#include "pixels/BlockCopies.h"
#include "pixels/Dib.h"
#include "settings/SettingsFile.h"

#include <string>
#include <string_view>

namespace wipora {
namespace {

// The author's home page: a setting of the build (the CMake cache variable WIPORA_HOME_PAGE).
constexpr std::string_view HomePage = WIPORA_HOME_PAGE;

// Each text opens with a full-width space, as the designed status text does.
constexpr std::string_view PowerStatusText = "　ワイポラの力の設定をします.";
constexpr std::string_view SpeedButton1StatusText = "　上から下へ順にワイポラをします.";
constexpr std::string_view SpeedButton2StatusText = "　ランダムな位置でワイポラをします.";
constexpr std::string_view SpeedButton3StatusText = "　ゆっくりワイポラをします.";
constexpr std::string_view SpeedButton4StatusText = "　急いでワイポラをします.";
constexpr std::string_view Button1StatusText = "　設定を保存して終了します.";
constexpr std::string_view Button2StatusText = "　設定を保存しないで終了します.";
constexpr std::string_view SpeedButton5StatusText = "　ホームページを開きます.";

// The strip holds its frames side by side, each as large as imgDisp.
constexpr std::string_view AnimPicture = "ANIM";
// Frame n starts at x = 89 * n, so the last, 15, starts at 1335 and a full strip is 1424 pixels
// wide.
constexpr int AnimFrameWidth = 89;
constexpr int AnimFrameHeight = 153;
constexpr int AnimFrameCount = 16;
// Frames are copied without scaling, so a new size for imgDisp in the design needs a strip to
// match.
static_assert(DesignOf(OptionControl::imgDisp).bounds.w == AnimFrameWidth && DesignOf(OptionControl::imgDisp).bounds.h == AnimFrameHeight);

} // namespace

TfrmOption::TfrmOption(Platform& platform)
    : platform_(platform),
      Action(DesignedSettings.Action),
      Speed(DesignedSettings.Speed),
      Power(DesignedSettings.Power),
      Rogo(DesignedSettings.Rogo),
      imgAnim(DecodeDib(platform.Picture(AnimPicture))),
      window_(platform.CreateOptionWindow(*this))
{
    window_->SetImage(OptionControl::imgAnim, imgAnim);
    // Timer1Timer gives an empty imgDisp its size on a tick and from then on only asks for a
    // repaint, with no second SetImage.
    window_->SetImage(OptionControl::imgDisp, imgDisp);
    window_->SetTimer(Timer1Interval);
    // Reading or rewriting the settings can throw, and an exception that left this constructor
    // would leave no form at all. So this goes through Dispatch, as the user's actions do.
    Dispatch(platform_, [this] { FormCreate(); });
}

void TfrmOption::Show() { window_->Show(); }

void TfrmOption::FormCreate()
{
    // If this throws, nothing below runs: the choices and controls stay as designed and the file
    // is not rewritten.
    const SaverOptions read = ReadOption(platform_.SettingsPath());
    Speed = read.Speed;
    window_->SetDown(Speed == 1 ? OptionControl::SpeedButton4 : OptionControl::SpeedButton3);
    Power = read.Power;
    // A power other than the designed 7 calls TrackBar1Change before this returns, which updates
    // the number beside the slider and the status text. With 7 nothing is reported and the
    // designed caption stands.
    window_->SetTrackBarPosition(Power);
    Action = read.Action;
    window_->SetDown(Action == 1 ? OptionControl::SpeedButton2 : OptionControl::SpeedButton1);
    Rogo = read.Rogo;
    // A change here comes back through CheckBox1Click, which stores the same value in Rogo again.
    window_->SetChecked(Rogo == 1);
    // Rewritten at once, so that even a dialog left with Cancel leaves a whole, well-formed
    // file behind.
    SaveOption(platform_.SettingsPathToSave(), Options());
    AnimFrame = 0;
}

// These handlers only record the choice; the buttons themselves were already switched by SetDown
// before the click was passed on.
void TfrmOption::SpeedButton1Click() { Action = 0; }
void TfrmOption::SpeedButton2Click() { Action = 1; }
void TfrmOption::SpeedButton3Click() { Speed = 0; }
void TfrmOption::SpeedButton4Click() { Speed = 1; }
void TfrmOption::SpeedButton5Click() { window_->OpenWebAddress(HomePage); }

void TfrmOption::TrackBar1Change(int position)
{
    window_->SetStaticText(std::to_string(position));
    Power = position;
    window_->SetStatusText(PowerStatusText);
}

void TfrmOption::CheckBox1Click(bool checked) { Rogo = checked ? 1 : 0; }

void TfrmOption::Button1Click()
{
    // A failed save leaves the dialog open, its choices still there to save again.
    SaveOption(platform_.SettingsPathToSave(), Options());
    window_->Close();
}

// The file stays as FormCreate rewrote it, without the choices made since.
void TfrmOption::Button2Click() { window_->Close(); }

void TfrmOption::Timer1Timer()
{
    if (imgDisp.Width() == 0) imgDisp = Surface(AnimFrameWidth, AnimFrameHeight);
    // Clipped to the strip: one smaller than its frames claim leaves the rest as it was.
    CopyRect(imgAnim, {AnimFrameWidth * AnimFrame, 0, AnimFrameWidth, AnimFrameHeight}, imgDisp, 0, 0);
    window_->Repaint(OptionControl::imgDisp);
    AnimFrame += 1;
    // Frame 15 is followed by 0, so sixteen ticks make one round.
    if (AnimFrame > AnimFrameCount - 1) AnimFrame = 0;
}

// A status text stays until another handler replaces it; controls without a mouse-move handler
// leave the last one standing.
void TfrmOption::SpeedButton1MouseMove() { window_->SetStatusText(SpeedButton1StatusText); }
void TfrmOption::SpeedButton2MouseMove() { window_->SetStatusText(SpeedButton2StatusText); }
void TfrmOption::SpeedButton3MouseMove() { window_->SetStatusText(SpeedButton3StatusText); }
void TfrmOption::SpeedButton4MouseMove() { window_->SetStatusText(SpeedButton4StatusText); }
void TfrmOption::SpeedButton5MouseMove() { window_->SetStatusText(SpeedButton5StatusText); }
void TfrmOption::Button1MouseMove() { window_->SetStatusText(Button1StatusText); }
void TfrmOption::Button2MouseMove() { window_->SetStatusText(Button2StatusText); }
void TfrmOption::imgDispMouseMove() { window_->SetStatusText(DialogStatusText); }

} // namespace wipora
