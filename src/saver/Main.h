#pragma once
// TfrmWipora, the saver's window: full screen in saver mode, a child of the host in preview mode.
#include "platform/Platform.h"
#include "platform/SaverWindow.h"
#include "saver/Surface.h"

#include <memory>

namespace wipora {

class TfrmWipora final : public SaverWindowEvents {
public:
    // previewParent is the preview host, or 0 in saver mode.
    TfrmWipora(Platform& platform, WindowId previewParent);

    void Show();
    void SetBounds(const Rect& bounds);

    WindowParams CreateParams() const;
    void FormCreate();
    void FormDestroy() override;
    void FormClick() override;
    void FormKeyDown(int key) override;
    void FormMouseMove(int x, int y) override;
    void imgMainClick() override;
    void imgMainMouseMove(int x, int y) override;
    void Timer1Timer() override;

private:
    bool Previewing() const { return PreviewParent != 0; }
    void EndProgram();

    Platform& platform_;
    const WindowId PreviewParent;
    Surface imgMain;
    std::unique_ptr<SaverWindow> window_;
};

} // namespace wipora
