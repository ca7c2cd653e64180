// The harness's message-box part (Harness.h): the standard box of another process, read from
// its controls and from the screen.
#include "Harness.h"

#include "Canvas.h"

#include <array>

namespace wipora::win32test {
namespace {

constexpr int TextId = 65535;
constexpr int IconId = 1088;

// A system icon as a Static control draws it: over its background, at the control's size.
Surface SystemIcon(LPCWSTR id, int width, int height, Rgb background)
{
    Canvas canvas(width, height, background);
    DrawIconEx(canvas.Dc(), 0, 0, LoadIconW(nullptr, id), width, height, 0, nullptr, DI_NORMAL);
    return canvas.Read();
}

} // namespace

std::wstring MessageBoxView::Caption() const { return WindowText(box_); }
std::wstring MessageBoxView::Text() const { return ControlText(ChildById(box_, TextId)); }

BoxIcon MessageBoxView::Icon() const
{
    HWND icon = ChildById(box_, IconId);
    DWORD_PTR shownIcon = 0;
    if (!icon || !IsWindowVisible(icon) || !SendMessageTimeoutW(icon, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &shownIcon) || !shownIcon)
        return BoxIcon::None;
    // The handle belongs to the other process; what it shows is compared on the screen.
    struct Candidate {
        BoxIcon icon;
        LPCWSTR id;
    };
    const std::array<Candidate, 4> candidates{{
        {BoxIcon::Error, IDI_HAND},
        {BoxIcon::Warning, IDI_EXCLAMATION},
        {BoxIcon::Information, IDI_ASTERISK},
        {BoxIcon::Question, IDI_QUESTION},
    }};
    const RECT area = ClientRectOnScreen(icon);
    BoxIcon seen = BoxIcon::Unknown;
    // The box may still be painting when it is first found.
    WaitUntil([&] {
        const Surface shown = CaptureScreen(area);
        for (const Candidate& candidate : candidates)
            if (Equal(shown, SystemIcon(candidate.id, shown.Width(), shown.Height(), shown.Pixel(0, 0)))) {
                seen = candidate.icon;
                return true;
            }
        return false;
    });
    return seen;
}

std::vector<int> MessageBoxView::Buttons() const
{
    std::vector<int> ids;
    for (HWND child = GetWindow(box_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassName(child) == L"Button" && IsWindowVisible(child)) ids.push_back(GetDlgCtrlID(child));
    return ids;
}

void MessageBoxView::PressOk() const
{
    PostMessageW(box_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ChildById(box_, IDOK)));
}

std::ostream& operator<<(std::ostream& out, BoxIcon icon)
{
    constexpr std::array<const char*, 6> names{"None", "Error", "Warning", "Information", "Question", "Unknown"};
    return out << names[static_cast<std::size_t>(icon)];
}

std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, Milliseconds timeout)
{
    HWND box = WaitForVisibleWindow(processId, L"#32770", timeout);
    if (!box) return std::nullopt;
    return MessageBoxView(box);
}

} // namespace wipora::win32test
