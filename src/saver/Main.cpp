/*
 * Creates the saver's window with a black-box-free handover: the constructor builds it, then
 * FormCreate gives it a screen-sized image; clicks and keys end the process, except in a preview.
 */
#include "saver/Main.h"

#include "platform/Application.h"

namespace wipora {

// CreateParams runs while the members are still being initialised and reads PreviewParent, so that
// field must stay declared before window_.
TfrmWipora::TfrmWipora(Platform& platform, WindowId previewParent)
    : platform_(platform), PreviewParent(previewParent), window_(platform.CreateSaverWindow(*this, CreateParams()))
{
    Dispatch(platform_, [this] { FormCreate(); });
}

WindowParams TfrmWipora::CreateParams() const
{
    return {PreviewParent, Previewing()};
}

void TfrmWipora::FormCreate()
{
    imgMain = Surface(platform_.ScreenWidth(), platform_.ScreenHeight());
    window_->SetImage(imgMain, imgMain.Bounds());
    // A preview gets the same screen-sized image, but its bounds are left to SetBounds.
    if (!Previewing()) window_->SetBounds(imgMain.Bounds());
}

void TfrmWipora::Show() { window_->Show(); }
void TfrmWipora::SetBounds(const Rect& bounds) { window_->SetBounds(bounds); }

void TfrmWipora::EndProgram()
{
    if (!Previewing()) platform_.ExitProcess(0);
}

void TfrmWipora::FormDestroy() {}
void TfrmWipora::FormClick() { EndProgram(); }
void TfrmWipora::FormKeyDown(int) { EndProgram(); }
void TfrmWipora::FormMouseMove(int, int) {}
void TfrmWipora::imgMainClick() { EndProgram(); }
void TfrmWipora::imgMainMouseMove(int, int) {}
void TfrmWipora::Timer1Timer() {}

} // namespace wipora
