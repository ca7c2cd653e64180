#pragma once
// What the saver window is on every system: its class name, caption and first size, the image
// it shows and where, which part of a paint area that image covers, and which handler input
// goes to. A backend adds only its native window, its painting and its event translation.
#include "platform/SaverWindow.h"

#include <array>

namespace wipora {

class ErrorBox;

// The class by which another instance finds a running saver, and the caption.
inline constexpr char SaverWindowClass[] = "TfrmWipora";
inline constexpr char SaverWindowCaption[] = "frmWipora";
// The bounds a window is made with, before the form sizes it.
inline constexpr Rect SaverWindowDesignBounds{0, 0, 400, 300};

// A paint area of a window that shows an image: the part the image covers, drawn from the
// image, and the rest, drawn in the button face.
struct PaintParts {
    Rect shown; // in the window; empty when the image covers none of the area
    Rect from;  // the same part in the image's own coordinates
    // Above, below, left and right of `shown`; the whole area when nothing is shown. Empty
    // bands are drawn not at all.
    std::array<Rect, 4> rest;
};

// The parts of `area` for an image whose pixels lie at `image` in the window.
PaintParts SplitArea(const Rect& area, const Rect& image);

class SaverWindowBase : public SaverWindow {
public:
    void SetImage(const Surface& image, const Rect& placement) final;

protected:
    SaverWindowBase(ErrorBox& errors, SaverWindowEvents& events) : errors_(errors), events_(events) {}
    ~SaverWindowBase() override = default;

    // Draws the whole window again, after the image or its place changed.
    virtual void ImagePlaced() = 0;

    const Surface* Image() const { return image_; }
    // A rectangle of the image, in the window.
    Rect InWindow(const Rect& inImage) const { return {inImage.x + placement_.x, inImage.y + placement_.y, inImage.w, inImage.h}; }
    PaintParts Parts(const Rect& area) const { return SplitArea(area, Shown()); }

    // Native input in window coordinates, each run as one event through the dispatcher: over
    // the shown image a click or move goes to imgMain's handlers, elsewhere to the form's.
    void KeyDown(int key);
    void Click(int x, int y);
    void MouseMove(int x, int y);
    void Tick();
    void Destroyed();

private:
    // Where the image's pixels lie in the window: its placement, no larger than the image.
    Rect Shown() const;
    bool OverImage(int x, int y) const;

    ErrorBox& errors_;
    SaverWindowEvents& events_;
    const Surface* image_ = nullptr;
    Rect placement_;
};

} // namespace wipora
