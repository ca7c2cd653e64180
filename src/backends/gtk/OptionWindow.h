#pragma once
// The settings dialog's window on Linux, built with GTK 3 from the form's design.
#include "backends/gtk/OptionWindowOwner.h"
#include "options/OptionControls.h"
#include "platform/Platform.h"

#include <gtk/gtk.h>

#include <array>
#include <string_view>

namespace wipora {
struct ControlDesign;
}
namespace wipora::gtk {

// Each control's widget carries the form's name for it (the design's, gtk_widget_set_name), so that styles
// and tools find it; the window itself is "frmOption".
inline constexpr std::string_view OptionWindowName = "frmOption";

class GtkOptionWindow final : public OptionControls {
public:
    // GTK must have been started (GtkToolkit::Ready), on any of its display backends.
    GtkOptionWindow(Platform& platform, OptionWindowOwner& owner, OptionWindowEvents& events);
    ~GtkOptionWindow() override;
    GtkOptionWindow(const GtkOptionWindow&) = delete;
    GtkOptionWindow& operator=(const GtkOptionWindow&) = delete;

    void Show() override;
    void Close() override;
    void SetStaticText(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    void SetImage(OptionControl image, const Surface& picture) override;
    void Repaint(OptionControl image) override;
    void SetTimer(int intervalMs) override;
    void OpenWebAddress(std::string_view address) override;

    // Runs GTK's main loop until the dialog has closed.
    void RunUntilClosed();
    // The dialog's window; nullptr once its X window is gone.
    GtkWidget* Widget() const { return windowGone_ ? nullptr : window_; }

private:
    struct Binding {
        GtkOptionWindow* window;
        OptionControl control;
    };

    GtkWidget* CreateControl(const ControlDesign& row);
    GtkWidget* Control(OptionControl control) const { return controls_[static_cast<std::size_t>(control)]; }
    void Connect(GtkWidget* widget, const char* signal, GCallback handler, OptionControl control);
    void ShowDown(OptionControl speedButton, bool down) override;
    void ShowTrackBarPosition(int position) override;
    void ShowChecked(bool checked) override;
    // Changes a native control, whose own signal must not report the change again.
    template <class Change>
    void Quietly(Change change);
    void DrawImage(OptionControl image, cairo_t* cairo) const;

    static void OnClicked(GtkWidget*, Binding* binding);
    static gboolean OnPointer(GtkWidget*, GdkEvent*, Binding* binding);
    static void OnSliderMoved(GtkRange* range, Binding* binding);
    static void OnToggled(GtkToggleButton*, Binding* binding);
    static gboolean OnDraw(GtkWidget*, cairo_t* cairo, Binding* binding);
    static gboolean OnKey(GtkWidget*, GdkEventKey* key, GtkOptionWindow* window);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, GtkOptionWindow* window);
    static gboolean OnWindowGone(GtkWidget*, GdkEvent*, GtkOptionWindow* window);
    static gboolean OnTick(GtkOptionWindow* window);

    Platform& platform_;
    OptionWindowOwner& owner_;
    GtkCssProvider* style_ = nullptr;
    GtkWidget* window_ = nullptr;
    GtkWidget* statusLabel_ = nullptr;
    GtkWidget* staticLabel_ = nullptr;
    std::array<GtkWidget*, OptionControlCount> controls_{};
    std::array<Binding, OptionControlCount> bindings_{};
    std::array<const Surface*, OptionControlCount> images_{};
    guint timer_ = 0;
    // Set while Quietly changes a control.
    bool setting_ = false;
    bool closed_ = false;
    // Set when the X window was destroyed from outside.
    bool windowGone_ = false;
};

} // namespace wipora::gtk
