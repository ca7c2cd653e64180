#pragma once
// The saver's window as its form sees it: it shows one surface (imgMain) at a place in the
// window and reports input and timer ticks.
#include "pixels/Surface.h"

namespace wipora {

class SaverWindowEvents {
public:
    virtual void FormClick() = 0;
    virtual void FormKeyDown(int key) = 0;
    virtual void FormMouseMove(int x, int y) = 0;
    virtual void imgMainClick() = 0;
    virtual void imgMainMouseMove(int x, int y) = 0;
    virtual void Timer1Timer() = 0;
    virtual void FormDestroy() = 0;

protected:
    ~SaverWindowEvents() = default;
};

class SaverWindow {
public:
    virtual ~SaverWindow() = default;

    virtual void SetBounds(const Rect& bounds) = 0;
    // The surface the window shows, and where; it must outlive the window. Events over it
    // arrive as imgMain events, elsewhere as Form events.
    virtual void SetImage(const Surface& image, const Rect& placement) = 0;
    // Puts the given rectangle of the image on the screen.
    virtual void Present(const Rect& changed) = 0;
    // A periodic tick every intervalMs milliseconds; 0 stops it.
    virtual void SetTimer(int intervalMs) = 0;
    virtual void Show() = 0;
};

} // namespace wipora
