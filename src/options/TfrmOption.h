#pragma once
// TfrmOption, the settings dialog: route, speed and power, explained in the status bar as the
// pointer passes, with a looping animation and a link to the author's home page.
#include "pixels/Surface.h"
#include "platform/OptionWindow.h"
#include "platform/Platform.h"
#include "settings/SaverOptions.h"

#include <memory>

namespace wipora {

class TfrmOption final : public OptionWindowEvents {
public:
    // Creates the window hidden and runs FormCreate.
    explicit TfrmOption(Platform& platform);

    void Show();

    void FormCreate();
    void SpeedButton1Click() override;
    void SpeedButton2Click() override;
    void SpeedButton3Click() override;
    void SpeedButton4Click() override;
    void SpeedButton5Click() override;
    void TrackBar1Change(int position) override;
    void CheckBox1Click(bool checked) override;
    void Button1Click() override;
    void Button2Click() override;
    void Timer1Timer() override;

    void SpeedButton1MouseMove() override;
    void SpeedButton2MouseMove() override;
    void SpeedButton3MouseMove() override;
    void SpeedButton4MouseMove() override;
    void SpeedButton5MouseMove() override;
    void Button1MouseMove() override;
    void Button2MouseMove() override;
    void imgDispMouseMove() override;

private:
    SaverOptions Options() const { return {Action, Speed, Power, Rogo}; }

    Platform& platform_;
    // The dialog's own copy of the settings; until they are read, what the controls show as
    // designed.
    int Action;
    int Speed;
    int Power;
    int Rogo;
    // The strip's next frame, 0 to 15.
    int AnimFrame = 0;
    // The animation strip, and what imgDisp shows: empty until the first tick.
    const Surface imgAnim;
    Surface imgDisp;
    std::unique_ptr<OptionWindow> window_;
};

} // namespace wipora
