// The settings dialog's speed buttons on Linux:
// - GtkToggleButton (grouped) or GtkButton, relief none: flat until the pointer is over it,
//   sunken while down, as the theme draws them
// - the glyph as an image with an alpha channel: clear wherever the glyph has its bottom-left
//   colour, so that the button's face shows through; at a display scale above 1, smoothly scaled
//   to the screen's pixels by pixels/SmoothScaling, again when the scale changes (cairo's own
//   scaling would fade the glyph's outermost pixels into nothing)
// Missing: the dithered face of a down button, which GTK's themes do not draw.
#include "backends/gtk/OptionSpeedButton.h"

#include "pixels/SmoothScaling.h"

#include <algorithm>
#include <string>
// Last: every GTK call below goes through the loaded library.
#include "backends/gtk/GtkLibrary.h"

namespace wipora::gtk {
namespace {

constexpr int GlyphSpacing = 4;

// The glyph, clear where transparent, in the screen's pixels at the image's scale. A Surface's
// pixels with premultiplied opacity in the fourth byte are cairo's ARGB32.
void ShowGlyph(GtkImage* image, const Surface& opacity)
{
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(image));
    const Surface scaled = ScaledSmoothly(opacity, opacity.Width() * scale, opacity.Height() * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scaled.Width(), scaled.Height());
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < scaled.Height(); ++y)
        std::copy_n(scaled.Row(y), scaled.Width(), reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride));
    cairo_surface_mark_dirty(surface);
    cairo_surface_set_device_scale(surface, scale, scale);
    gtk_image_set_from_surface(image, surface);
    cairo_surface_destroy(surface);
}

void OnScaleChanged(GtkImage* image, GParamSpec*, const Surface* opacity) { ShowGlyph(image, *opacity); }

GtkWidget* GlyphImage(const Surface& glyph)
{
    GtkWidget* image = gtk_image_new();
    // Kept as long as the image, for each change of scale.
    auto* opacity = new Surface(ClearWhereBottomLeftColour(glyph));
    ShowGlyph(GTK_IMAGE(image), *opacity);
    g_signal_connect_data(
        image, "notify::scale-factor", G_CALLBACK(&OnScaleChanged), opacity,
        [](gpointer data, GClosure*) { delete static_cast<Surface*>(data); }, GConnectFlags{});
    return image;
}

} // namespace

GtkWidget* CreateSpeedButton(std::string_view caption, const Surface& glyph, bool grouped)
{
    GtkWidget* button = grouped ? gtk_toggle_button_new() : gtk_button_new();
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    gtk_widget_set_can_focus(button, FALSE);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, GlyphSpacing);
    gtk_widget_set_halign(content, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(content, GTK_ALIGN_CENTER);
    if (glyph.Width() > 0 && glyph.Height() > 0) gtk_container_add(GTK_CONTAINER(content), GlyphImage(glyph));
    if (!caption.empty()) gtk_container_add(GTK_CONTAINER(content), gtk_label_new(std::string(caption).c_str()));
    gtk_container_add(GTK_CONTAINER(button), content);
    return button;
}

} // namespace wipora::gtk
