#pragma once
// Inside the harness: the settings dialog's layout as seen from outside, for its scenarios and
// its in-process tests: the control ids the program documents, the dialog's font, and where each
// control must lie at a display scale.
#include "../common/ExpectedDialog.h"
#include "Harness.h"

#include <string_view>

namespace wipora::win32test {

// The control ids that the program documents (src/backends/win32/ControlIds.h), by name; 0 and
// a test failure for a name it does not know, the empty name for an id it does not know.
int IdOf(std::string_view name);
std::string_view NameOf(int id);

// A child's rectangle in its parent's client area.
RECT InClient(HWND parent, HWND child);

// The dialog's face, "ＭＳ Ｐゴシック", at a pixel height: 12 as designed.
class DialogFont {
public:
    explicit DialogFont(int pixelHeight);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    int TextWidth(std::wstring_view text) const;
    // Where the text's ink lies, drawn in black on the background from the top-left corner.
    Rect Ink(std::wstring_view text, Rgb background) const;

private:
    int pixelHeight_;
    HFONT font_;
};

// A rectangle's edges as exact as the scale makes them.
struct Edges {
    double left, top, right, bottom;
};

// Where the control must lie in the client area at the scale: its designed edges times the
// scale; a label as wide as its text in the font at that scale, if that is wider.
Edges DesignedEdges(const expected::Control& control, double scale, const DialogFont& font);
Edges ScaledEdges(const expected::ClientRect& rect, double scale);

::testing::AssertionResult WithinAPixel(const RECT& actual, const Edges& expected);

} // namespace wipora::win32test
