#pragma once
// The settings dialog's flat speed button.
#include "backends/win32/Handles.h"
#include "backends/win32/Window.h"
#include "pixels/Surface.h"

#include <string>
#include <string_view>

namespace wipora::win32 {

// The speed buttons' window class (the dialog's other controls are the system's own), by which
// tests find them too.
inline constexpr wchar_t SpeedButtonClass[] = L"WiporaSpeedButton";

// A button that never takes the focus: flat until the pointer is over it (then raised), sunken
// while held or down, a glyph left of its caption. A click (press and release over it) goes to
// the parent as WM_COMMAND with BN_CLICKED; whether the button stays down is the parent's
// choice (SetDown).
class Win32SpeedButton final : public Window<Win32SpeedButton> {
public:
    // The glyph's bottom-left colour is transparent; an empty glyph draws the caption alone. The
    // parent places the button, and gives it its font and resolution (SetScale) before it shows.
    Win32SpeedButton(HWND parent, int id, std::wstring_view caption, const Surface& glyph);

    void SetDown(bool down);
    // The caption in the font; the glyph and its spacing grown from 96 dots an inch to the
    // resolution, the glyph smoothly.
    void SetScale(HFONT font, int dotsPerInch);

private:
    friend class Window<Win32SpeedButton>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    void DrawGlyph(HDC dc, int x, int y) const;
    void Refresh();

    const std::wstring caption_;
    // The glyph as designed, opaque where it is drawn and clear where it is transparent, its
    // opacity in the fourth byte and its colours multiplied by it.
    const Surface glyph_;
    HFONT font_ = nullptr;
    UniqueGdiObject glyphBitmap_; // at the resolution
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    int spacing_ = 0;
    bool down_ = false;
    bool hot_ = false;      // the pointer is over it
    bool pressing_ = false; // the left button went down on it, is held, and the pointer is over it
};

} // namespace wipora::win32
