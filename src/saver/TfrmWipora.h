#pragma once
// TfrmWipora, the saver's window: over every monitor in saver mode, where on each monitor a
// character crawls over a snapshot of the desktop wiping it row by row, and a child of the host
// in preview mode, where it shows the title picture. In saver mode any key, any click or the
// mouse rule ends the program.
#include "pixels/Surface.h"
#include "platform/Platform.h"
#include "platform/SaverWindow.h"
#include "saver/CharacterDrawing.h"
#include "saver/Composite.h"
#include "saver/MonitorLayout.h"
#include "saver/Random.h"
#include "saver/SpriteFrames.h"
#include "saver/Walker.h"
#include "settings/SaverOptions.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wipora {

class TfrmWipora final : public SaverWindowEvents {
public:
    // One character and the part of imgMain it walks (a monitor, or monitors that overlap),
    // which it sees as a screen of its own: its route runs in the area's coordinates and its
    // drawing never leaves the area.
    struct WalkArea {
        Rect area; // in imgMain's coordinates
        Walker walker;
        // What DeleteCharacter restored and no present has shown yet, in imgMain's coordinates.
        Rect restored;
        CharacterDrawing drawing;
    };

    // Where a saver run takes its settings, read once as the window is made (the launch's
    // ResolveSaverOptions); it raises as ReadOption does. None: the program's defaults.
    using SettingsSource = std::function<SaverOptions()>;

    // previewParent is the preview host, or 0 in saver mode. The pictures are decoded first;
    // one that is missing or malformed raises Exception from here.
    TfrmWipora(Platform& platform, WindowId previewParent, SettingsSource settings = {},
               std::unique_ptr<Random> random = std::make_unique<MersenneRandom>());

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

    // Both draw in one walk area, 0 the primary monitor's, at (x, y) of that area. PutCharacter
    // wipes the rag strip into the background, blends the frame over the background into imgMain
    // and presents what changed in that area since its last present.
    void PutCharacter(int x, int y, Facing direction, int frame, std::size_t monitor = 0);
    // Restores the character's rectangle of imgMain from the background; the area's next
    // PutCharacter presents it.
    void DeleteCharacter(int x, int y, std::size_t monitor = 0);

    // The walk areas in the order of the monitors, the primary's first; none in preview mode.
    const std::vector<WalkArea>& WalkAreas() const { return walkAreas_; }
    // The primary monitor's character.
    const Walker& Character() const { return walkAreas_.at(0).walker; }
    const SpriteFrames& Frames() const { return frames_; }
    // The background, imgBack: the snapshot as the rags have wiped it, without the characters.
    // Only imgMain is kept whole; each walk area holds apart the few background pixels that its
    // character hides, and this puts them back into a copy.
    Surface imgBack() const;

private:
    // Declared ahead of the surfaces, which are made from them.
    Platform& platform_;
    const SettingsSource settings_;
    std::unique_ptr<Random> random_;
    const WindowId PreviewParent;
    // Read once, at construction, as the surfaces' sizes are: in saver mode the monitors, in
    // preview mode the primary screen's size and no walk area.
    const MonitorLayout layout_;

    // The character's frames, both directions, taken from the colour and alpha sheets (and the
    // rag mask) at construction, before the surfaces take their memory. The sheets and their
    // mirrored copies are not kept: a tick reads only the frames.
    const SpriteFrames frames_;

public:
    // The form's pictures and its one full-screen surface, made with it. Only imgMain is ever
    // shown, at (0, 0) of the window; imgPrev is plain memory and needs no place on the screen.
    const Surface imgPrev;
    Surface imgMain;

private:
    bool Previewing() const { return PreviewParent != 0; }
    void SaverCreate();
    void PreviewCreate();
    void MouseRule(int x, int y);
    void EndProgram();
    MonitorLayout ReadLayout() const;

    // The settings as read at creation (Action, Speed, Power and Rogo, which is kept and not
    // used), and the wipe at that Power, which only a saver run makes.
    SaverOptions options_;
    std::optional<WipeTable> wipe_;
    std::vector<WalkArea> walkAreas_;
    // The last mouse position seen on each axis; −1 none yet. Set here already, so that the
    // mouse rule works even when reading the settings fails.
    int LastMouseX = -1;
    int LastMouseY = -1;

    // Last, so that the window goes before the surface it shows.
    std::unique_ptr<SaverWindow> window_;
};

} // namespace wipora
