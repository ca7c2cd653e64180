// The settings dialog's speed buttons on Linux:
// - GtkToggleButton (grouped) or GtkButton, relief none: flat until the pointer is over it,
//   sunken while down, as the theme draws them
// - the glyph as a pixbuf with an alpha channel: clear wherever the glyph has its bottom-left
//   colour, so that the button's face shows through
// Missing: the dithered face of a down button, which GTK's themes do not draw.
#include "backends/gtk/OptionSpeedButton.h"

#include <string>

namespace wipora::gtk {
namespace {

constexpr int GlyphSpacing = 4;

GdkPixbuf* GlyphPixbuf(const Surface& glyph)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, glyph.Width(), glyph.Height());
    const std::uint32_t transparent = glyph.Pixel(0, glyph.Height() - 1);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < glyph.Height(); ++y) {
        guchar* out = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < glyph.Width(); ++x, out += 4) {
            const std::uint32_t bgr = glyph.Pixel(x, y);
            out[0] = static_cast<guchar>(bgr >> 16);
            out[1] = static_cast<guchar>(bgr >> 8);
            out[2] = static_cast<guchar>(bgr);
            out[3] = bgr == transparent ? 0 : 255;
        }
    }
    return pixbuf;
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
    if (glyph.Width() > 0 && glyph.Height() > 0) {
        GdkPixbuf* pixbuf = GlyphPixbuf(glyph);
        gtk_container_add(GTK_CONTAINER(content), gtk_image_new_from_pixbuf(pixbuf));
        g_object_unref(pixbuf);
    }
    if (!caption.empty()) gtk_container_add(GTK_CONTAINER(content), gtk_label_new(std::string(caption).c_str()));
    gtk_container_add(GTK_CONTAINER(button), content);
    return button;
}

} // namespace wipora::gtk
