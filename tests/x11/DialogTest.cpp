// The settings dialog and the message boxes on Linux, in process (GtkDialogDriver.h): the
// dialog's shared cases (tests/common/DialogCases.cpp) over the GTK driver, and what only GTK's
// dialog shows: its widgets, where they are, its text and pictures at the display's scale too
// (GDK_SCALE, which a registration of its own sets to 2), and the message boxes.
#include "options/TfrmOption.h"
#include "pixels/Dib.h"

#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/Pictures.h"
#include "../common/ScaledPictures.h"
#include "GtkDialogDriver.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gdk/gdkx.h>

namespace wipora::x11 {
namespace {

using expected::Kind;
using testing::Drawn;
using testing::Filled;
using testing::SamePixels;

// Whether the widget is what GTK makes that kind of control of.
::testing::AssertionResult MadeAs(GtkWidget* widget, Kind kind)
{
    const auto sunkenText = [&] {
        return GTK_IS_FRAME(widget) && gtk_frame_get_shadow_type(GTK_FRAME(widget)) == GTK_SHADOW_IN &&
               GTK_IS_LABEL(gtk_bin_get_child(GTK_BIN(widget)));
    };
    bool made = false;
    switch (kind) {
    case Kind::Image:
        made = GTK_IS_DRAWING_AREA(widget);
        break;
    case Kind::GroupBox:
        made = GTK_IS_FRAME(widget) && gtk_frame_get_label(GTK_FRAME(widget));
        break;
    case Kind::SpeedButton:
        made = GTK_IS_BUTTON(widget);
        break;
    case Kind::Slider:
        made = GTK_IS_SCALE(widget);
        break;
    case Kind::Number:
        made = sunkenText();
        break;
    case Kind::Label:
        made = GTK_IS_LABEL(widget);
        break;
    case Kind::Button:
        made = GTK_IS_BUTTON(widget) && !GTK_IS_TOGGLE_BUTTON(widget);
        break;
    case Kind::StatusBar:
        made = sunkenText();
        break;
    case Kind::CheckBox:
        made = GTK_IS_CHECK_BUTTON(widget);
        break;
    }
    if (made) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a " << G_OBJECT_TYPE_NAME(widget);
}

// What the screen shows in the rectangle.
Surface ReadScreen(const Rect& area)
{
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.w, area.h);
    if (!shown) return {};
    const guchar* pixels = gdk_pixbuf_get_pixels(shown);
    const int stride = gdk_pixbuf_get_rowstride(shown), channels = gdk_pixbuf_get_n_channels(shown);
    const Surface picture = Drawn(area.w, area.h, [&](int x, int y) {
        const guchar* p = pixels + y * stride + x * channels;
        return Bgr(p[0], p[1], p[2]);
    });
    g_object_unref(shown);
    return picture;
}

// GTK's pixels are the screen's times the display's scale; GDK_SCALE sets it, else it is 1.
int DisplayScale()
{
    const char* scale = std::getenv("GDK_SCALE");
    return scale ? std::atoi(scale) : 1;
}

// What the screen shows in a rectangle of its own pixels.
Surface ReadScreenPixels(const Rect& area)
{
    Display* display = gdk_x11_get_default_xdisplay();
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.w),
                              static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    if (!image) return {};
    const Surface picture =
        Drawn(area.w, area.h, [&](int x, int y) { return static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF; });
    XDestroyImage(image);
    return picture;
}

Rect Times(const Rect& r, int scale) { return {r.x * scale, r.y * scale, r.w * scale, r.h * scale}; }

// Where the text's ink lies in the screen's pixels, drawn from the top-left corner in the colour
// on the background, in the dialog's face and size at the display's scale, with the screen's
// font options.
Rect TextInk(std::string_view text, int scale, const GdkRGBA& colour, std::uint32_t background)
{
    const int pixelSize = expected::FontPixelHeight;
    const int width = scale * pixelSize * static_cast<int>(text.size() + 2), height = 3 * scale * pixelSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, (background >> 16 & 0xFF) / 255.0, (background >> 8 & 0xFF) / 255.0, (background & 0xFF) / 255.0);
    cairo_paint(cairo);
    gdk_cairo_set_source_rgba(cairo, &colour);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), gdk_screen_get_font_options(gdk_screen_get_default()));
    PangoFontDescription* font = pango_font_description_from_string("ＭＳ Ｐゴシック,IPAPGothic");
    pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_cairo_show_layout(cairo, layout);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const Surface drawn = Drawn(width, height, [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x) & 0xFFFFFF;
    });
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return testing::InkBounds(drawn, background);
}

// The dialog of the GTK driver, opened without a settings file, for what only GTK's dialog shows.
class GtkDialog : public ::testing::Test {
protected:
    void Open() { ASSERT_TRUE(dialog_.Open(std::nullopt)); }
    GtkWidget* Control(std::string_view name) const { return dialog_.Control(name); }
    Rect OnScreen(std::string_view name) { return dialog_.OnScreen(name); }
    GtkWidget* Dialog() const { return dialog_.Window(); }

    GtkDialogDriver dialog_;
};

TEST_F(GtkDialog, HasEveryControlWhereItIsDesigned)
{
    Open();
    EXPECT_EQ(std::string_view(gtk_window_get_title(GTK_WINDOW(Dialog()))), expected::DialogCaption);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(Dialog())));
    EXPECT_EQ(gtk_widget_get_allocated_width(Dialog()), expected::DialogClientWidth);
    EXPECT_EQ(gtk_widget_get_allocated_height(Dialog()), expected::DialogClientHeight);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(Dialog()), &x, &y);
    GdkScreen* screen = gdk_screen_get_default();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    EXPECT_EQ(x, (gdk_screen_get_width(screen) - expected::DialogClientWidth) / 2);
    EXPECT_EQ(y, (gdk_screen_get_height(screen) - expected::DialogClientHeight) / 2);
    G_GNUC_END_IGNORE_DEPRECATIONS

    for (const expected::Control& control : expected::DialogControls) {
        SCOPED_TRACE(control.name);
        GtkWidget* widget = Control(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(MadeAs(widget, control.kind));
        EXPECT_EQ(TextOf(widget), control.caption);
        GtkAllocation place;
        gtk_widget_get_allocation(widget, &place);
        const expected::ClientRect& rect = control.rect;
        int width = rect.w;
        if (control.kind == Kind::Label) gtk_widget_get_preferred_width(widget, &width, nullptr), width = std::max(width, rect.w);
        EXPECT_EQ(std::make_tuple(place.x, place.y, place.width, place.height), std::make_tuple(rect.x, rect.y, width, rect.h));
    }
    GtkAdjustment* range = gtk_range_get_adjustment(GTK_RANGE(Control("TrackBar1")));
    EXPECT_EQ(gtk_adjustment_get_lower(range), 0);
    EXPECT_EQ(gtk_adjustment_get_upper(range), 10);
    EXPECT_EQ(gtk_adjustment_get_step_increment(range), 1);
    EXPECT_EQ(gtk_adjustment_get_page_increment(range), 1);
    EXPECT_FALSE(gtk_scale_get_draw_value(GTK_SCALE(Control("TrackBar1"))));

    // StaticText1 shows its number on white; the check box lies beyond the visible width.
    const Rect number = OnScreen("StaticText1");
    EXPECT_TRUE(SamePixels(Filled(1, 1, Bgr(255, 255, 255)), ReadScreen({number.x + 3, number.y + 3, 1, 1})));
    EXPECT_GE(OnScreen("CheckBox1").x, OnScreen("imgDisp").x + expected::DialogClientWidth);
}

TEST_F(GtkDialog, DrawsItsTextInTheFontOfTheDisplaysScale)
{
    Open();
    const int scale = DisplayScale();
    ASSERT_EQ(gtk_widget_get_scale_factor(Dialog()), scale);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(gdk_x11_get_default_xdisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(Dialog())), &root, &x, &y, &width, &height,
                 &border, &depth);
    EXPECT_EQ(width, static_cast<unsigned>(expected::DialogClientWidth * scale));
    EXPECT_EQ(height, static_cast<unsigned>(expected::DialogClientHeight * scale));

    const auto expectInkOf = [&](std::string_view name, std::string_view text, GtkWidget* label, const Rect& area) {
        SCOPED_TRACE(name);
        const Surface shown = ReadScreenPixels(area);
        const std::uint32_t face = testing::MostFrequentColour(shown);
        GdkRGBA colour{};
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_style_context_get_color(gtk_widget_get_style_context(label), GTK_STATE_FLAG_NORMAL, &colour);
        G_GNUC_END_IGNORE_DEPRECATIONS
        const Rect ink = testing::InkBounds(shown, face), reference = TextInk(text, scale, colour, face);
        ASSERT_FALSE(reference.Empty());
        EXPECT_NEAR(ink.w, reference.w, 1);
        EXPECT_NEAR(ink.h, reference.h, 1);
    };
    for (const expected::Control& control : expected::DialogControls)
        if (control.kind == Kind::Label && control.rect.x < expected::DialogClientWidth)
            expectInkOf(control.name, control.caption, Control(control.name), Times(OnScreen(control.name), scale));
    // Inside the frame's sunken edge.
    GtkWidget* status = gtk_bin_get_child(GTK_BIN(Control("StatusBar1")));
    const Rect bar = Times(OnScreen("StatusBar1"), scale);
    expectInkOf("StatusBar1", expected::OpeningStatus, status,
                {bar.x + 2 * scale, bar.y + 2 * scale, bar.w - 4 * scale, bar.h - 4 * scale});
}

// As designed pixel for pixel at a scale of 1; grown, blending their pixels rather than
// repeating them.
TEST_F(GtkDialog, ScalesTheAnimationAndTheGlyphsSmoothly)
{
    Open();
    const int scale = DisplayScale();
    const Surface strip = DecodeDib(dialog_.Platform().Picture("ANIM"));
    const Rect shown = Times(OnScreen("imgDisp"), scale);
    EXPECT_TRUE(PumpUntil([&] { return testing::ShowsAFrameScaled(strip, expected::AnimationFrameWidth, ReadScreenPixels(shown)); }))
        << "imgDisp shows no frame of the strip smoothly scaled";

    for (const auto& [button, name] : {std::pair{"SpeedButton2", "GLYPH2"}, {"SpeedButton3", "GLYPH3"}}) {
        SCOPED_TRACE(button);
        const Surface glyph = DecodeDib(dialog_.Platform().Picture(name));
        const Surface drawn = ReadScreenPixels(Times(OnScreen(button), scale));
        const int size = expected::GlyphSize * scale;
        EXPECT_TRUE(testing::FindSmoothlyScaled(testing::OverFace(glyph, testing::MostFrequentColour(drawn)), size, size, drawn))
            << "no smoothly scaled glyph of " << size << " pixels";
    }
}

TEST(GtkMessageBox, ShowsThePasswordAnswerUnderTheApplicationTitle)
{
    gtk::GtkToolkit toolkit;
    X11Platform platform(toolkit);
    ASSERT_TRUE(platform.ToolkitReady());
    BoxAnswerer answerer;
    platform.ShowMessage(expected::NoPasswordMessage);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, expected::NoPasswordMessage);
    EXPECT_EQ(answerer.Seen()[0].title, expected::ProgramTitle);
    EXPECT_EQ(answerer.Seen()[0].type, GTK_MESSAGE_OTHER);
}

// Where a message box and its OK button lie on the screen, recorded once the box is mapped, as
// it is answered with OK.
// (Past the fixture GtkDialog, GTK_DIALOG would name it: the casts name GTK's type.)
struct BoxPlace {
    GdkRectangle box{}, ok{};
    bool seen = false;

    static gboolean Poll(BoxPlace* place)
    {
        GtkWidget* dialog = VisibleToplevel([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); });
        if (!dialog || !gtk_widget_get_mapped(dialog)) return G_SOURCE_CONTINUE;
        gdk_window_get_frame_extents(gtk_widget_get_window(dialog), &place->box);
        GtkWidget* ok = gtk_dialog_get_widget_for_response(reinterpret_cast<::GtkDialog*>(dialog), GTK_RESPONSE_OK);
        int x = 0, y = 0;
        gtk_widget_translate_coordinates(ok, dialog, 0, 0, &x, &y);
        gdk_window_get_origin(gtk_widget_get_window(dialog), &place->ok.x, &place->ok.y);
        place->ok = {place->ok.x + x, place->ok.y + y, gtk_widget_get_allocated_width(ok), gtk_widget_get_allocated_height(ok)};
        place->seen = true;
        gtk_dialog_response(reinterpret_cast<::GtkDialog*>(dialog), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
    }
};

// A conversion error that quotes a 1 MB line without blanks: its box, capped and broken into
// lines, stays within the screen with its OK button.
TEST(GtkMessageBox, KeepsAHugeLineWithinTheScreen)
{
    gtk::GtkToolkit toolkit;
    X11Platform platform(toolkit);
    ASSERT_TRUE(platform.ToolkitReady());
    BoxPlace place;
    g_timeout_add(20, G_SOURCE_FUNC(&BoxPlace::Poll), &place);
    platform.ShowError("'" + std::string(1000000, '1') + "' は整数ではありません.");
    ASSERT_TRUE(place.seen);
    GdkRectangle screen{};
    gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
    for (const GdkRectangle& part : {place.box, place.ok}) {
        EXPECT_GT(part.width, 0);
        EXPECT_GE(part.x, screen.x);
        EXPECT_GE(part.y, screen.y);
        EXPECT_LE(part.x + part.width, screen.x + screen.width);
        EXPECT_LE(part.y + part.height, screen.y + screen.height);
    }
}

} // namespace
} // namespace wipora::x11

// The shared cases (tests/common/DialogScenarios.cpp) drive the GTK dialog.
std::unique_ptr<wipora::testing::DialogDriver> wipora::testing::MakeDialogDriver() { return std::make_unique<x11::GtkDialogDriver>(); }
