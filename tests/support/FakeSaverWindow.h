/*
 * Implements the saver's window interface by storing what each call passes, so a test can read the
 * last values, and each presented rectangle in call order, from public fields.
 */
#pragma once
// A recording stand-in for the saver's window.
#include "platform/Platform.h"
#include "platform/SaverWindowBase.h"

#include <vector>

namespace wipora::testing {

class FakeSaverWindow final : public SaverWindow {
public:
    explicit FakeSaverWindow(const WindowParams& params) : params(params) {}
    void SetBounds(const Rect& r) override { bounds = r; }
    void SetImage(const Surface& s, const Rect& placement) override
    {
        // Only the address is kept, so the surface must outlive later reads through image.
        image = &s;
        imagePlacement = placement;
    }
    void Present(const Rect& r) override { presented.push_back(r); }
    void SetTimer(int ms) override { timerMs = ms; }
    void Show() override { shown = true; }

    WindowParams params;
    Rect bounds = SaverWindowDesignBounds;
    const Surface* image = nullptr;
    Rect imagePlacement;
    std::vector<Rect> presented;
    int timerMs = 0;
    bool shown = false;
};

} // namespace wipora::testing
