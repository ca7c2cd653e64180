// The settings dialog and the message boxes on Linux, in process: the real form over the real
// GTK backend on a display of its own (./isolated), with a settings folder of its own. The
// controls are found by their names, clicked and moved as GTK's own signals do, the pointer
// is moved for real, and what they show, where they are and what the file holds is read back;
// at the display's scale too (GDK_SCALE, which a registration of its own sets to 2).
#include "options/TfrmOption.h"
#include "pixels/Dib.h"

#include "../common/ExpectedDialog.h"
#include "../common/ExpectedMessages.h"
#include "../common/ExpectedSettings.h"
#include "../common/Pictures.h"
#include "../common/ScaledPictures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Last, and its X.h's mouse-button macros taken back: the dialog's controls are named Button1
// and Button2 too.
#include "backends/x11/Platform.h"
#include <gdk/gdkx.h>
#undef Button1
#undef Button2

namespace wipora::x11 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using expected::FileOf;
using expected::Kind;
using testing::Crop;
using testing::Drawn;
using testing::Equal;
using testing::Filled;
using testing::SamePixels;

// The dialog's window and its controls are found by their widget names.
constexpr std::string_view DialogName = "frmOption";

// Runs GTK's loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > until) return false;
        while (gtk_events_pending()) gtk_main_iteration();
        g_usleep(5000);
    }
    return true;
}

void Pump(std::chrono::milliseconds time)
{
    PumpUntil([] { return false; }, time);
}

GtkWidget* FindNamed(GtkWidget* widget, std::string_view name)
{
    if (name == gtk_widget_get_name(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next) found = FindNamed(GTK_WIDGET(child->data), name);
    g_list_free(children);
    return found;
}

// The label inside a control: the first one, depth first.
std::string TextOf(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget))) return gtk_button_get_label(GTK_BUTTON(widget));
    if (GTK_IS_FRAME(widget) && gtk_frame_get_label(GTK_FRAME(widget))) return gtk_frame_get_label(GTK_FRAME(widget));
    if (!GTK_IS_CONTAINER(widget)) return {};
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    std::string text;
    for (GList* child = children; child && text.empty(); child = child->next) text = TextOf(GTK_WIDGET(child->data));
    g_list_free(children);
    return text;
}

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

GtkWidget* VisibleToplevel(const std::function<bool(GtkWidget*)>& match)
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* window = windows; window && !found; window = window->next)
        if (gtk_widget_get_visible(GTK_WIDGET(window->data)) && match(GTK_WIDGET(window->data))) found = GTK_WIDGET(window->data);
    g_list_free(windows);
    return found;
}

// What a message box showed, recorded as it is answered with OK.
struct SeenBox {
    std::string title;
    std::string text;
    GtkMessageType type = GTK_MESSAGE_OTHER;
};

// Answers every message box that appears while it lives, keeping what each showed.
class BoxAnswerer {
public:
    BoxAnswerer() : source_(g_timeout_add(20, G_SOURCE_FUNC(&Poll), this)) {}
    ~BoxAnswerer() { g_source_remove(source_); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    static gboolean Poll(BoxAnswerer* self)
    {
        if (GtkWidget* box = VisibleToplevel([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); })) {
            SeenBox seen;
            seen.title = gtk_window_get_title(GTK_WINDOW(box));
            gchar* text = nullptr;
            g_object_get(box, "text", &text, "message-type", &seen.type, nullptr);
            seen.text = text ? text : "";
            g_free(text);
            self->seen_.push_back(seen);
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        }
        return G_SOURCE_CONTINUE;
    }
    std::vector<SeenBox> seen_;
    guint source_;
};

class GtkDialog : public ::testing::Test {
protected:
    GtkDialog()
    {
        setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
        setenv("HOME", folder_.Path().c_str(), 1);
    }
    ~GtkDialog() override { form_.reset(); }

    std::filesystem::path File() const { return folder_ / "wipora" / "Wipora.ini"; }
    std::string Written() const { return testing::TempFolder::Read(File()); }

    // Opens the dialog over the file, shown and laid out.
    void Open(std::optional<std::string> settings = std::nullopt)
    {
        if (settings) {
            std::filesystem::create_directories(File().parent_path());
            testing::TempFolder::Write(File(), *settings);
        }
        ASSERT_TRUE(platform_.GtkReady());
        form_ = std::make_unique<TfrmOption>(platform_);
        form_->Show();
        window_ = VisibleToplevel([](GtkWidget* w) { return DialogName == gtk_widget_get_name(w); });
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(window_) && gtk_widget_get_allocated_width(Control("Button1")) > 1; }));
        Pump(200ms);
    }

    GtkWidget* Control(std::string_view name) const
    {
        GtkWidget* widget = FindNamed(window_, name);
        EXPECT_NE(widget, nullptr) << "no control is named " << name;
        return widget;
    }
    bool Down(std::string_view name) const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Control(name))); }
    int Position() const { return static_cast<int>(gtk_range_get_value(GTK_RANGE(Control("TrackBar1")))); }
    std::string StatusText() const { return TextOf(Control("StatusBar1")); }
    void Click(std::string_view name) { gtk_button_clicked(GTK_BUTTON(Control(name))); }

    void ExpectShown(const std::set<std::string_view>& down, int position, bool checked, std::string_view status)
    {
        for (std::string_view button : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"})
            EXPECT_EQ(Down(button), down.contains(button)) << button;
        EXPECT_EQ(Position(), position);
        EXPECT_EQ(TextOf(Control("StaticText1")), std::to_string(position));
        EXPECT_EQ(Down("CheckBox1"), checked);
        EXPECT_EQ(StatusText(), status);
    }

    // The pointer out of the dialog's way, so that no control shows it is under it and the status
    // bar keeps its text.
    void PointerAway()
    {
        ASSERT_TRUE(platform_.GtkReady());
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
        gdk_device_warp(pointer, gdk_screen_get_default(), 1, 1);
        Pump(100ms);
    }

    // The rectangle a control covers on the screen, in GTK's pixels.
    Rect OnScreen(std::string_view name) const
    {
        int x = 0, y = 0, originX = 0, originY = 0;
        GtkWidget* widget = Control(name);
        gtk_widget_translate_coordinates(widget, window_, 0, 0, &x, &y);
        gdk_window_get_origin(gtk_widget_get_window(window_), &originX, &originY);
        return {originX + x, originY + y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
    }

    testing::TempFolder folder_;
    X11Platform platform_;
    std::unique_ptr<TfrmOption> form_;
    GtkWidget* window_ = nullptr;
};

TEST_F(GtkDialog, WithoutAFileOpensWithTheDefaultsAndWritesThem)
{
    Open();
    ExpectShown({"SpeedButton1", "SpeedButton4"}, 7, true, expected::OpeningStatus);
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
}

TEST_F(GtkDialog, PowerThreeShowsTheSliderTheNumberAndThePowerText)
{
    Open("[POWER]\r\n3\r\n");
    ExpectShown({"SpeedButton1", "SpeedButton4"}, 3, true, expected::PowerStatus);
    EXPECT_EQ(Written(), FileOf(0, 1, 3, 1));
}

TEST_F(GtkDialog, HasEveryControlWhereItIsDesigned)
{
    Open();
    EXPECT_EQ(std::string_view(gtk_window_get_title(GTK_WINDOW(window_))), expected::DialogCaption);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(window_)));
    EXPECT_EQ(gtk_widget_get_allocated_width(window_), expected::DialogClientWidth);
    EXPECT_EQ(gtk_widget_get_allocated_height(window_), expected::DialogClientHeight);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(window_), &x, &y);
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

TEST_F(GtkDialog, TabsThroughTheControlsInTheDesignedOrder)
{
    Open();
    const auto& order = expected::TabOrder;
    EXPECT_TRUE(gtk_widget_has_focus(Control(order.front())));
    for (std::size_t i = 1; i <= order.size(); ++i) {
        const std::string_view next = order[i % order.size()];
        g_signal_emit_by_name(window_, "move-focus", GTK_DIR_TAB_FORWARD);
        EXPECT_TRUE(gtk_widget_has_focus(Control(next))) << "to " << next;
    }
}

TEST_F(GtkDialog, OkWritesTheChosenValuesAndEndsTheLoop)
{
    const std::string noLogo = FileOf(0, 1, 7, 0);
    Open(noLogo);
    Click("SpeedButton2"); // 任意
    Click("SpeedButton3"); // 遅い
    gtk_range_set_value(GTK_RANGE(Control("TrackBar1")), 10);
    ExpectShown({"SpeedButton2", "SpeedButton3"}, 10, false, expected::PowerStatus);
    EXPECT_EQ(Written(), noLogo) << "nothing is saved before OK";
    g_idle_add(G_SOURCE_FUNC(+[](GtkButton* ok) {
                   gtk_button_clicked(ok);
                   return G_SOURCE_REMOVE;
               }),
               Control("Button1"));
    platform_.RunMessageLoop();
    EXPECT_FALSE(gtk_widget_get_visible(window_));
    EXPECT_EQ(Written(), "[ACTION]\r\n1\r\n[SPEED]\r\n0\r\n[POWER]\r\n10\r\n[ROGO]\r\n0\r\n");
}

TEST_F(GtkDialog, ThePressedButtonStaysDownWhenClickedAgain)
{
    Open();
    Click("SpeedButton1");
    Click("SpeedButton4");
    EXPECT_TRUE(Down("SpeedButton1") && !Down("SpeedButton2"));
    EXPECT_TRUE(Down("SpeedButton4") && !Down("SpeedButton3"));
    Click("Button1");
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
}

class GtkDialogLeaving : public GtkDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(GtkDialogLeaving, WithoutOkLeavesTheFileAsTheOpeningWroteIt)
{
    Open("junk\r\n[SPEED]\r\n0\r\n");
    const std::string opened = Written();
    ASSERT_EQ(opened, FileOf(0, 0, 7, 1));
    Click("SpeedButton2");
    Click("SpeedButton4");
    gtk_range_set_value(GTK_RANGE(Control("TrackBar1")), 9);
    const std::string_view way = GetParam();
    if (way == "Cancel") Click("Button2");
    if (way == "CloseButton") gtk_window_close(GTK_WINDOW(window_));
    if (way == "Escape") {
        GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
        key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_)));
        key->key.keyval = GDK_KEY_Escape;
        gdk_event_set_device(key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(key);
        gdk_event_free(key);
    }
    EXPECT_TRUE(PumpUntil([&] { return !gtk_widget_get_visible(window_); }));
    platform_.RunMessageLoop(); // returns at once: the dialog has closed
    EXPECT_EQ(Written(), opened);
}

INSTANTIATE_TEST_SUITE_P(Ways, GtkDialogLeaving, ::testing::Values("Cancel", "Escape", "CloseButton"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(GtkDialog, ThePointerExplainsEachControlThatHasAText)
{
    Open();
    std::string shown(expected::OpeningStatus);
    EXPECT_EQ(StatusText(), shown);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    for (const expected::Hover& hover : expected::Hovers) {
        SCOPED_TRACE(hover.control);
        const Rect area = OnScreen(hover.control);
        // A group box is hollow: the pointer goes onto its caption row.
        const bool hollow = hover.control == "GroupBox1";
        gdk_device_warp(pointer, gdk_screen_get_default(), hollow ? area.x + 3 : area.x + area.w / 2,
                        hollow ? area.y + 6 : area.y + area.h / 2);
        if (hover.status.empty()) {
            Pump(300ms);
            EXPECT_EQ(StatusText(), shown);
        } else {
            EXPECT_TRUE(PumpUntil([&] { return StatusText() == hover.status; })) << "shows " << StatusText();
            shown = hover.status;
        }
    }
}

TEST_F(GtkDialog, AMalformedFileShowsTheErrorThenTheDesignedStatesAndStays)
{
    const std::string malformed = "[SPEED]\r\n0\r\n[POWER]\r\nx\r\n";
    BoxAnswerer answerer;
    Open(malformed);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, expected::NotAnInteger("x"));
    EXPECT_EQ(answerer.Seen()[0].title, expected::ProgramTitle);
    EXPECT_EQ(answerer.Seen()[0].type, GTK_MESSAGE_ERROR);
    ExpectShown({"SpeedButton1", "SpeedButton4"}, 7, false, expected::OpeningStatus);
    EXPECT_EQ(Written(), malformed);
    EXPECT_TRUE(gtk_widget_get_visible(window_));
}

TEST_F(GtkDialog, AFailedSaveIsReportedAndTheDialogStaysOpen)
{
    Open();
    Click("SpeedButton2");
    // Settings below a file: no folder and no file can be made there.
    setenv("XDG_CONFIG_HOME", File().c_str(), 1);
    {
        BoxAnswerer answerer;
        g_idle_add(G_SOURCE_FUNC(+[](GtkButton* ok) {
                       gtk_button_clicked(ok);
                       return G_SOURCE_REMOVE;
                   }),
                   Control("Button1"));
        ASSERT_TRUE(PumpUntil([&] { return !answerer.Seen().empty(); }));
        EXPECT_EQ(answerer.Seen()[0].type, GTK_MESSAGE_ERROR);
    }
    EXPECT_TRUE(gtk_widget_get_visible(window_));
    EXPECT_EQ(Written(), FileOf(0, 1, 7, 1));
    setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    Click("Button1");
    EXPECT_EQ(Written(), FileOf(1, 1, 7, 1));
}

TEST_F(GtkDialog, TheAnimationShowsTheStripsFramesInTurn)
{
    using expected::AnimationFrames, expected::AnimationFrameWidth, expected::AnimationFrameHeight;
    Open();
    const Surface strip = DecodeDib(platform_.Picture("ANIM"));
    ASSERT_EQ(strip.Width(), AnimationFrames * AnimationFrameWidth);
    ASSERT_EQ(strip.Height(), AnimationFrameHeight);
    std::array<Surface, AnimationFrames> frames;
    for (int k = 0; k < AnimationFrames; ++k)
        frames[k] = Crop(strip, {AnimationFrameWidth * k, 0, AnimationFrameWidth, AnimationFrameHeight});
    const Rect shown = OnScreen("imgDisp");
    ASSERT_EQ(std::make_pair(shown.w, shown.h), std::make_pair(AnimationFrameWidth, AnimationFrameHeight));
    const auto frameShown = [&]() -> int {
        const Surface now = ReadScreen(shown);
        for (int k = 0; k < AnimationFrames; ++k)
            if (Equal(frames[k], now)) return k;
        return -1;
    };
    // 2.5 loops of 1.6 s: every frame, each followed by the next.
    std::vector<int> seen;
    const auto until = Clock::now() + 4s;
    while (Clock::now() < until) {
        while (gtk_events_pending()) gtk_main_iteration();
        const int k = frameShown();
        if (k >= 0 && (seen.empty() || seen.back() != k)) seen.push_back(k);
        g_usleep(10000);
    }
    ASSERT_GE(seen.size(), 2u * AnimationFrames) << ::testing::PrintToString(seen);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % AnimationFrames) << "after " << seen[i - 1];
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(AnimationFrames));
}

TEST_F(GtkDialog, DrawsItsTextInTheFontOfTheDisplaysScale)
{
    PointerAway();
    Open();
    const int scale = DisplayScale();
    ASSERT_EQ(gtk_widget_get_scale_factor(window_), scale);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(gdk_x11_get_default_xdisplay(), gdk_x11_window_get_xid(gtk_widget_get_window(window_)), &root, &x, &y, &width, &height,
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
    PointerAway();
    Open();
    const int scale = DisplayScale();
    const Surface strip = DecodeDib(platform_.Picture("ANIM"));
    const Rect shown = Times(OnScreen("imgDisp"), scale);
    EXPECT_TRUE(PumpUntil([&] { return testing::ShowsAFrameScaled(strip, expected::AnimationFrameWidth, ReadScreenPixels(shown)); }))
        << "imgDisp shows no frame of the strip smoothly scaled";

    for (const auto& [button, name] : {std::pair{"SpeedButton2", "GLYPH2"}, {"SpeedButton3", "GLYPH3"}}) {
        SCOPED_TRACE(button);
        const Surface glyph = DecodeDib(platform_.Picture(name));
        const Surface drawn = ReadScreenPixels(Times(OnScreen(button), scale));
        const int size = expected::GlyphSize * scale;
        EXPECT_TRUE(testing::FindSmoothlyScaled(testing::OverFace(glyph, testing::MostFrequentColour(drawn)), size, size, drawn))
            << "no smoothly scaled glyph of " << size << " pixels";
    }
}

TEST(GtkMessageBox, ShowsThePasswordAnswerUnderTheApplicationTitle)
{
    X11Platform platform;
    ASSERT_TRUE(platform.GtkReady());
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
    X11Platform platform;
    ASSERT_TRUE(platform.GtkReady());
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
