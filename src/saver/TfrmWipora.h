#pragma once
// TfrmWipora, the saver's window: full screen in saver mode, where a character crawls over a
// snapshot of the desktop wiping it row by row, and a child of the host in preview mode, where
// it shows the title picture. In saver mode any key, any click or the mouse rule ends the
// program.
#include "pixels/PixelBlock.h"
#include "pixels/Surface.h"
#include "platform/Platform.h"
#include "platform/SaverWindow.h"
#include "saver/Composite.h"
#include "saver/Random.h"
#include "saver/SpriteCells.h"
#include "saver/Walker.h"
#include "settings/SaverOptions.h"

#include <memory>

namespace wipora {

class TfrmWipora final : public SaverWindowEvents {
public:
    // previewParent is the preview host, or 0 in saver mode. The pictures are decoded first;
    // one that is missing or malformed raises Exception from here.
    TfrmWipora(Platform& platform, WindowId previewParent);
    // The same with a generator of the caller's.
    TfrmWipora(Platform& platform, WindowId previewParent, std::unique_ptr<Random> random);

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

    // Wipes the rag strip into imgBack, blends the frame over imgBack into imgMain at (x, y)
    // and presents what changed since the last present.
    void PutCharacter(int x, int y, int direction, int frame);
    // Restores the character's rectangle of imgMain from imgBack; the next PutCharacter
    // presents it.
    void DeleteCharacter(int x, int y);

    const Walker& Character() const { return walker_; }
    const SpriteCells& Cells() const { return cells_; }

private:
    // Declared ahead of the surfaces, which are made from them.
    Platform& platform_;
    std::unique_ptr<Random> random_;
    const WindowId PreviewParent;

public:
    // The form's pictures and surfaces, made with it. Only imgMain is ever shown, at (0, 0);
    // the others are plain memory and need no place on the screen.
    const Surface imgColor;
    const Surface imgAlpha;
    const Surface imgWipora;
    const Surface imgPrev;
    Surface imgColorR;
    Surface imgAlphaR;
    Surface imgMain;
    Surface imgBack;

private:
    bool Previewing() const { return PreviewParent != 0; }
    void SaverCreate();
    void PreviewCreate();
    // Makes cells_ what the sheets hold now.
    void TakeCells();
    void MouseRule(int x, int y);
    void EndProgram();
    int ScreenWidth() const;
    int ScreenHeight() const;

    // The settings as read at creation; Rogo is kept and not used.
    int Action = SaverOptions{}.Action;
    int Speed = SaverOptions{}.Speed;
    int Power = SaverOptions{}.Power;
    int Rogo = SaverOptions{}.Rogo;
    Walker walker_;
    // The last mouse position seen on each axis; −1 none yet. Set here already, so that the
    // mouse rule works even when reading the settings fails.
    int LastMouseX = -1;
    int LastMouseY = -1;

    WipeTable wipe_{Power};
    // The sheets' cells, taken at construction and again once mirrored.
    SpriteCells cells_;
    // The working blocks, kept for the window's life: a tick allocates nothing. The cells
    // come ready from cells_, so only the strip and the background need a block.
    PixelBlock stripBlock_;
    PixelBlock backBlock_;
    // What DeleteCharacter restored and no present has shown yet.
    Rect restored_;

    // Last, so that the window goes before the surface it shows.
    std::unique_ptr<SaverWindow> window_;
};

} // namespace wipora
