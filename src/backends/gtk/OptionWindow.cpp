// The settings dialog's window on Linux, in GTK 3:
// - a GtkWindow named "frmOption": the caption, a dialog that cannot be resized (a window
//   manager gives it only the close button), the client area as designed, centred on the screen
// - every control of the design at its client position and size, in design order, each widget
//   named after its control; a GtkLayout holds them, clipped to the client area, so that the
//   check box and the animation's source exist out of sight to the right as designed
// - the design's font through a style sheet ("ＭＳ Ｐゴシック", else the metric-compatible
//   IPAPGothic, 12 pixels); labels widen to their text when the face in use is wider
// - GtkButton push buttons, GtkFrame group boxes, a GtkCheckButton, GtkLabel labels, the static
//   text as a label on white in a sunken frame, the slider as a GtkScale with a mark at every
//   value and no value drawn, the status bar as a label in a sunken frame (one panel); image
//   controls are drawing areas that show a Surface from its top-left corner; speed buttons are
//   OptionSpeedButton.cpp's
// - the controls behave as OptionControls decides (options/OptionControls.h): this window shows
//   its states on the native controls, with their own signals held back meanwhile, and reports
//   to it the user's clicks, toggles, slider moves, Esc, and the pointer entering and moving
//   over a control; the close button closes without an event; the tab order is the design's
//   tab stops in design order
// - at a display scale (GDK_SCALE) GTK draws all of it in more pixels; the pictures' edges are
//   padded, so that they scale smoothly out to their last pixel
// - a window destroyed from outside (an X client's XDestroyWindow, a window manager's force
//   close) closes the dialog as its close button does, its timer stopped first; GDK still
//   warns that the window was destroyed unexpectedly
// - on X11 and on Wayland alike (GDK's backends): X errors are trapped only on an X display
// - Timer1 as a GLib timeout; the home page through gtk_show_uri_on_window, its failure ignored
// Missing: mnemonics, the dithered face of a down speed button.
#include "backends/gtk/OptionWindow.h"

// Before any Xlib header, whose X.h makes Button1 and Button2 macros.
#include "options/OptionDesign.h"

#include "backends/gtk/OptionSpeedButton.h"
#include "pixels/Dib.h"

#include <algorithm>
#include <string>
// Last: every GTK call below goes through the loaded library.
#include "backends/gtk/GtkLibrary.h"

namespace wipora::gtk {
namespace {

// Whether GTK runs on an X display, whose errors GDK traps, rather than on Wayland.
bool OnX11() { return GDK_IS_X11_DISPLAY(gdk_display_get_default()); }

// The theme's own look, made as small as the design's controls: no padding beyond a border,
// no minimum sizes, the design's font everywhere in the dialog.
constexpr const char* StyleSheet = R"(
#frmOption, #frmOption * { font-family: "ＭＳ Ｐゴシック", "IPAPGothic"; font-size: 12px; }
#frmOption button { padding: 0 2px; min-height: 0; min-width: 0; }
#frmOption checkbutton { padding: 0; min-height: 0; }
#frmOption checkbutton check { min-width: 12px; min-height: 12px; margin: 0 4px 0 0; }
#frmOption frame > border { border-radius: 0; }
#frmOption scale { padding: 4px 5px 0 5px; min-height: 0; }
#frmOption scale trough { min-height: 4px; }
#frmOption scale slider { min-width: 10px; min-height: 16px; margin: -6px 0; border-radius: 2px; }
#frmOption scale marks.bottom { margin-top: 2px; }
#frmOption scale marks indicator { min-height: 4px; min-width: 1px; }
#StaticText1 { background-color: #ffffff; }
/* A line of this face is a pixel taller than the design's 12: the text keeps its place and
   the designed height, its last row (below the glyphs) given up. */
#StaticText1 label, .designed-label { margin-bottom: -1px; }
#StaticText1 > border, #StatusBar1 > border { border-style: inset; }
#StatusBar1 label { padding: 0 2px; }
)";

} // namespace

GtkOptionWindow::GtkOptionWindow(Platform& platform, OptionWindowOwner& owner, OptionWindowEvents& events)
    : OptionControls(platform, events),
      platform_(platform),
      owner_(owner)
{
    style_ = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style_, StyleSheet, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style_),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    // GDK ends the run with 1 on an X error none of its traps expected, and when another client
    // destroys our window (xkill, a window manager's force close) GDK's requests on it fail
    // before its destroy event comes: while the dialog lives, such errors are ignored. A Wayland
    // display has no such errors, and no traps.
    if (OnX11()) gdk_x11_display_error_trap_push(gdk_display_get_default());
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(window_, std::string(OptionWindowName).c_str());
    gtk_window_set_title(GTK_WINDOW(window_), std::string(DialogCaption).c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(&OnKey), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&OnDelete), this);
    g_signal_connect(window_, "destroy-event", G_CALLBACK(&OnWindowGone), this);

    GtkWidget* client = gtk_layout_new(nullptr, nullptr);
    gtk_widget_set_size_request(client, DialogClientWidth, DialogClientHeight);
    gtk_layout_set_size(GTK_LAYOUT(client), DialogClientWidth, DialogClientHeight);
    gtk_container_add(GTK_CONTAINER(window_), client);

    GList* tabOrder = nullptr;
    for (const ControlDesign& row : OptionDesign) {
        GtkWidget* widget = CreateControl(row);
        gtk_widget_set_name(widget, std::string(row.name).c_str());
        gtk_widget_set_size_request(widget, row.bounds.w, row.bounds.h);
        gtk_widget_set_can_focus(widget, row.tabStop);
        gtk_layout_put(GTK_LAYOUT(client), widget, row.bounds.x, row.bounds.y);
        controls_[static_cast<std::size_t>(row.control)] = widget;
        if (row.tabStop) tabOrder = g_list_append(tabOrder, widget);
        if (row.mouseMove) {
            gtk_widget_add_events(widget, GDK_ENTER_NOTIFY_MASK | GDK_POINTER_MOTION_MASK);
            Connect(widget, "enter-notify-event", G_CALLBACK(&OnPointer), row.control);
            Connect(widget, "motion-notify-event", G_CALLBACK(&OnPointer), row.control);
        }
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(client), tabOrder);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(tabOrder);
    gtk_widget_show_all(client);
    owner_.SetOptionWindow(this);
}

GtkOptionWindow::~GtkOptionWindow()
{
    owner_.SetOptionWindow(nullptr);
    SetTimer(0);
    // Widgets whose X window went from outside are left to the process's end: unrealising them
    // against the window that is gone only raises GTK's criticals.
    if (!windowGone_) gtk_widget_destroy(window_);
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style_));
    g_object_unref(style_);
    if (OnX11()) gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

void GtkOptionWindow::Connect(GtkWidget* widget, const char* signal, GCallback handler, OptionControl control)
{
    Binding& binding = bindings_[static_cast<std::size_t>(control)];
    binding = {this, control};
    g_signal_connect(widget, signal, handler, &binding);
}

GtkWidget* GtkOptionWindow::CreateControl(const ControlDesign& row)
{
    const std::string caption(row.caption);
    switch (row.kind) {
    case ControlKind::Image: {
        GtkWidget* area = gtk_drawing_area_new();
        Connect(area, "draw", G_CALLBACK(&OnDraw), row.control);
        return area;
    }
    case ControlKind::GroupBox: {
        GtkWidget* frame = gtk_frame_new(caption.c_str());
        gtk_frame_set_label_align(GTK_FRAME(frame), 0.05f, 0.5f);
        return frame;
    }
    case ControlKind::SpeedButton: {
        const Surface glyph = row.glyph.empty() ? Surface() : DecodeDib(platform_.Picture(row.glyph));
        GtkWidget* button = CreateSpeedButton(row.caption, glyph, row.group != 0);
        if (row.group != 0) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), Down(row.control));
        Connect(button, "clicked", G_CALLBACK(&OnClicked), row.control);
        return button;
    }
    case ControlKind::TrackBar: {
        GtkWidget* scale = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, PowerField.low, PowerField.high, TrackBarStep);
        gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
        gtk_scale_set_digits(GTK_SCALE(scale), 0);
        gtk_range_set_round_digits(GTK_RANGE(scale), 0);
        gtk_range_set_increments(GTK_RANGE(scale), TrackBarStep, TrackBarStep);
        for (int mark = PowerField.low; mark <= PowerField.high; mark += TrackBarStep)
            gtk_scale_add_mark(GTK_SCALE(scale), mark, GTK_POS_BOTTOM, nullptr);
        gtk_range_set_value(GTK_RANGE(scale), TrackBarPosition());
        Connect(scale, "value-changed", G_CALLBACK(&OnSliderMoved), row.control);
        return scale;
    }
    case ControlKind::StaticText: {
        GtkWidget* frame = gtk_frame_new(nullptr);
        gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
        staticLabel_ = gtk_label_new(caption.c_str());
        gtk_container_add(GTK_CONTAINER(frame), staticLabel_);
        return frame;
    }
    case ControlKind::Label: {
        GtkWidget* label = gtk_label_new(caption.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_label_set_yalign(GTK_LABEL(label), 0);
        gtk_style_context_add_class(gtk_widget_get_style_context(label), "designed-label");
        return label;
    }
    case ControlKind::Button: {
        GtkWidget* button = gtk_button_new_with_label(caption.c_str());
        Connect(button, "clicked", G_CALLBACK(&OnClicked), row.control);
        return button;
    }
    case ControlKind::StatusBar: {
        GtkWidget* frame = gtk_frame_new(nullptr);
        gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
        statusLabel_ = gtk_label_new(caption.c_str());
        gtk_label_set_xalign(GTK_LABEL(statusLabel_), 0);
        gtk_label_set_ellipsize(GTK_LABEL(statusLabel_), PANGO_ELLIPSIZE_END);
        gtk_container_add(GTK_CONTAINER(frame), statusLabel_);
        return frame;
    }
    case ControlKind::CheckBox: {
        GtkWidget* box = gtk_check_button_new_with_label(caption.c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), Checked());
        Connect(box, "toggled", G_CALLBACK(&OnToggled), row.control);
        return box;
    }
    }
    return nullptr;
}

void GtkOptionWindow::Show()
{
    gtk_widget_show(window_);
    gtk_window_present(GTK_WINDOW(window_));
    const auto first = std::find_if(OptionDesign.begin(), OptionDesign.end(), [](const ControlDesign& row) { return row.tabStop; });
    gtk_widget_grab_focus(Control(first->control));
}

void GtkOptionWindow::Close()
{
    closed_ = true;
    if (!windowGone_) gtk_widget_hide(window_);
    if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkOptionWindow::RunUntilClosed()
{
    if (!closed_) gtk_main();
}

template <class Change>
void GtkOptionWindow::Quietly(Change change)
{
    setting_ = true;
    change();
    setting_ = false;
}

void GtkOptionWindow::ShowDown(OptionControl speedButton, bool down)
{
    Quietly([&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Control(speedButton)), down); });
}

void GtkOptionWindow::ShowTrackBarPosition(int position)
{
    Quietly([&] { gtk_range_set_value(GTK_RANGE(Control(OptionControl::TrackBar1)), position); });
}

void GtkOptionWindow::ShowChecked(bool checked)
{
    Quietly([&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Control(OptionControl::CheckBox1)), checked); });
}

void GtkOptionWindow::SetStaticText(std::string_view text) { gtk_label_set_text(GTK_LABEL(staticLabel_), std::string(text).c_str()); }

void GtkOptionWindow::SetStatusText(std::string_view text)
{
    // The pointer sets the same text at every move; relaying it out each time is wasted.
    const std::string wanted(text);
    if (wanted != gtk_label_get_text(GTK_LABEL(statusLabel_))) gtk_label_set_text(GTK_LABEL(statusLabel_), wanted.c_str());
}

void GtkOptionWindow::SetImage(OptionControl image, const Surface& picture)
{
    images_[static_cast<std::size_t>(image)] = &picture;
    gtk_widget_queue_draw(Control(image));
}

void GtkOptionWindow::Repaint(OptionControl image) { gtk_widget_queue_draw(Control(image)); }

void GtkOptionWindow::SetTimer(int intervalMs)
{
    if (timer_) g_source_remove(timer_);
    timer_ = intervalMs > 0 ? g_timeout_add(static_cast<guint>(intervalMs), G_SOURCE_FUNC(&OnTick), this) : 0;
}

void GtkOptionWindow::OpenWebAddress(std::string_view address)
{
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(GTK_WINDOW(window_), std::string(address).c_str(), GDK_CURRENT_TIME, &error)) g_clear_error(&error);
}

void GtkOptionWindow::DrawImage(OptionControl image, cairo_t* cairo) const
{
    const Surface* picture = images_[static_cast<std::size_t>(image)];
    if (!picture || picture->Width() == 0 || picture->Height() == 0) return;
    // A Surface's pixels are 0x00RRGGBB words, which is cairo's RGB24; cairo only reads them.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture->Row(0))), CAIRO_FORMAT_RGB24, picture->Width(),
        picture->Height(), picture->Width() * static_cast<int>(sizeof(std::uint32_t)));
    cairo_set_source_surface(cairo, source, 0, 0);
    // At a display scale above 1 the picture is scaled smoothly; without this its outermost
    // pixels would fade into the window behind.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, picture->Width(), picture->Height());
    cairo_fill(cairo);
    cairo_surface_destroy(source);
}

// A grouped button has toggled itself; the group's rule in Clicked sets it and its partner
// right again, so that the one that was down stays down.
void GtkOptionWindow::OnClicked(GtkWidget*, Binding* binding)
{
    if (!binding->window->setting_) binding->window->Clicked(binding->control);
}

gboolean GtkOptionWindow::OnPointer(GtkWidget*, GdkEvent*, Binding* binding)
{
    binding->window->PointerOver(binding->control);
    return FALSE;
}

void GtkOptionWindow::OnSliderMoved(GtkRange* range, Binding* binding)
{
    if (!binding->window->setting_) binding->window->SliderMoved(static_cast<int>(gtk_range_get_value(range)));
}

// The box has toggled itself already; OptionControls toggles its state to match.
void GtkOptionWindow::OnToggled(GtkToggleButton*, Binding* binding)
{
    if (!binding->window->setting_) binding->window->Clicked(binding->control);
}

gboolean GtkOptionWindow::OnDraw(GtkWidget*, cairo_t* cairo, Binding* binding)
{
    binding->window->DrawImage(binding->control, cairo);
    return FALSE;
}

gboolean GtkOptionWindow::OnKey(GtkWidget*, GdkEventKey* key, GtkOptionWindow* window)
{
    if (key->keyval != GDK_KEY_Escape) return FALSE;
    window->EscapePressed();
    return TRUE;
}

gboolean GtkOptionWindow::OnDelete(GtkWidget*, GdkEvent*, GtkOptionWindow* window)
{
    window->Close();
    return TRUE;
}

gboolean GtkOptionWindow::OnWindowGone(GtkWidget*, GdkEvent*, GtkOptionWindow* window)
{
    // The X window was destroyed from outside (xkill's or xdotool's XDestroyWindow, a window
    // manager's force close): the dialog has closed, and its timer must not draw on into it.
    // Handled here, GTK does not destroy the widgets under us.
    window->windowGone_ = true;
    window->SetTimer(0);
    window->Close();
    return TRUE;
}

gboolean GtkOptionWindow::OnTick(GtkOptionWindow* window)
{
    window->TimerTicked();
    return G_SOURCE_CONTINUE;
}

} // namespace wipora::gtk
