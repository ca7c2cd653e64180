/*
 * Runs the settings dialog as one native window whose child controls are made and placed from rows
 * of design data. Callers name a control by its enum value, which indexes parallel arrays of
 * handles, speed buttons and pictures. Window messages come in the other way, through
 * HandleMessage. The platform is held by reference, so it must outlive the window.
 */
#pragma once
// The settings dialog's window on Windows, built from the form's design.
#include "backends/win32/ControlIds.h"
#include "backends/win32/Handles.h"
#include "backends/win32/OptionSpeedButton.h"
#include "backends/win32/Window.h"
#include "options/OptionControls.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace wipora {
struct ControlDesign;
}

namespace wipora::win32 {

class Win32Platform;

inline constexpr wchar_t OptionWindowClass[] = L"TfrmOption";

class Win32OptionWindow final : public OptionControls, public Window<Win32OptionWindow> {
public:
    Win32OptionWindow(Win32Platform& platform, OptionWindowEvents& events);
    ~Win32OptionWindow() override;

    void Show() override;
    void Close() override;
    void SetStaticText(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    void SetImage(OptionControl image, const Surface& picture) override;
    void Repaint(OptionControl image) override;
    void SetTimer(int intervalMs) override;
    void OpenWebAddress(std::string_view address) override;

private:
    friend class Window<Win32OptionWindow>;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControl(const ControlDesign& row);
    // The design at a resolution: 96 dots an inch as designed.
    void LayOut(int dotsPerInch);
    void PlaceControl(const ControlDesign& row, HFONT font, int dotsPerInch);
    // The index is unchecked: the value must be below OptionControlCount. The handle is null until
    // the control has been made.
    HWND Control(OptionControl control) const { return controls_[static_cast<std::size_t>(control)]; }
    std::optional<OptionControl> ControlOf(HWND child) const;
    void ShowDown(OptionControl speedButton, bool down) override;
    void ShowTrackBarPosition(int position) override;
    void ShowChecked(bool checked) override;
    bool XWindowGone() const;

    Win32Platform& platform_;
    UniqueGdiObject font_;
    std::array<HWND, OptionControlCount> controls_{};
    // Declared after font_, so the buttons are destroyed before the font is released.
    std::array<std::unique_ptr<Win32SpeedButton>, OptionControlCount> speedButtons_;
    // Borrowed pointers, null at first; a surface must outlive its use here.
    std::array<const Surface*, OptionControlCount> images_{};
    std::wstring statusText_;
    // Whether the dialog was made with an X window of its own, as under Wine.
    bool madeOnX_ = false;
};

} // namespace wipora::win32
