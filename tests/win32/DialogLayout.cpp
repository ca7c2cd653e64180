// Inside the harness: the settings dialog's layout (DialogLayout.h).
#include "DialogLayout.h"

#include "../common/ScaledPictures.h"
#include "Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace wipora::win32test {
namespace {

// Works out where the dialog's controls must lie at a scale and measures where they do. This table
// ties names to ids for IdOf and NameOf; DesignedEdges scales a design rectangle, asking
// DialogFont how wide a label's text is, and WithinAPixel compares the result with a rectangle
// such as InClient returns.
constexpr std::array<std::pair<std::string_view, int>, 22> ControlIds{{
    {"imgDisp", 100},      {"GroupBox1", 101},  {"SpeedButton1", 102}, {"SpeedButton2", 103}, {"GroupBox2", 104}, {"SpeedButton3", 105},
    {"SpeedButton4", 106}, {"GroupBox3", 107},  {"TrackBar1", 108},    {"StaticText1", 109},  {"Label4", 110},    {"Label7", 111},
    {"Label5", 112},       {"Button1", 113},    {"Button2", 114},      {"Label6", 115},       {"Label3", 116},    {"Label1", 117},
    {"SpeedButton5", 118}, {"StatusBar1", 119}, {"CheckBox1", 120},    {"imgAnim", 121},
}};

} // namespace

int IdOf(std::string_view name)
{
    const auto found = std::find_if(ControlIds.begin(), ControlIds.end(), [&](const auto& entry) { return entry.first == name; });
    // ADD_FAILURE does not stop the test, so the caller carries on with 0.
    if (found == ControlIds.end()) ADD_FAILURE() << "no control is named " << name;
    return found == ControlIds.end() ? 0 : found->second;
}

std::string_view NameOf(int id)
{
    const auto found = std::find_if(ControlIds.begin(), ControlIds.end(), [&](const auto& entry) { return entry.second == id; });
    return found == ControlIds.end() ? std::string_view() : found->first;
}

RECT InClient(HWND parent, HWND child)
{
    RECT rect = WindowRect(child);
    // The null window stands for screen coordinates, and the RECT is passed as its two corner
    // points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The negative height asks CreateFontW for the height of the characters, not of the cell with its
// internal leading.
DialogFont::DialogFont(int pixelHeight)
    : pixelHeight_(pixelHeight),
      font_(CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック"))
{
}

DialogFont::~DialogFont() { DeleteObject(font_); }

int DialogFont::TextWidth(std::wstring_view text) const
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font_);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

Rect DialogFont::Ink(std::wstring_view text, Rgb background) const
{
    // The spare room keeps overhanging ink from being cut off: text 50 wide at height 12 gets a
    // canvas of 62 by 24.
    Canvas canvas(TextWidth(text) + pixelHeight_, 2 * pixelHeight_, background);
    HGDIOBJ old = SelectObject(canvas.Dc(), font_);
    // Otherwise the text's box would be filled with the DC's own background colour and could count
    // as ink.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    TextOutW(canvas.Dc(), 0, 0, text.data(), static_cast<int>(text.size()));
    SelectObject(canvas.Dc(), old);
    return testing::InkBounds(canvas.Read(), background);
}

Edges ScaledEdges(const expected::ClientRect& rect, double scale)
{
    // Nothing is rounded here: x 10 and w 25 at scale 1.5 give the edges 15 and 52.5.
    return {rect.x * scale, rect.y * scale, (rect.x + rect.w) * scale, (rect.y + rect.h) * scale};
}

Edges DesignedEdges(const expected::Control& control, double scale, const DialogFont& font)
{
    Edges edges = ScaledEdges(control.rect, scale);
    // Only the right edge moves, and the font must already be made for this scale, as its width is
    // not multiplied again.
    if (control.kind == expected::Kind::Label) edges.right = std::max(edges.right, edges.left + font.TextWidth(Wide(control.caption)));
    return edges;
}

::testing::AssertionResult WithinAPixel(const RECT& actual, const Edges& expected)
{
    // Each edge is judged alone, with exactly one pixel still allowed: 52.5 accepts 52 and 53.
    const bool close = std::abs(actual.left - expected.left) <= 1 && std::abs(actual.top - expected.top) <= 1 &&
                       std::abs(actual.right - expected.right) <= 1 && std::abs(actual.bottom - expected.bottom) <= 1;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", " << actual.bottom
                                         << ") rather than (" << expected.left << ", " << expected.top << ", " << expected.right << ", "
                                         << expected.bottom << ")";
}

} // namespace wipora::win32test
