// The settings dialog on Linux, in process (GtkDialogDriver.h).
#include "options/TfrmOption.h"
#include "pixels/Dib.h"

#include "GtkDialogDriver.h"

#include "../common/Pictures.h"

#include <cstdlib>

namespace wipora::x11 {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The dialog's window and its controls are found by their widget names.
constexpr std::string_view DialogName = "frmOption";

// Looks at the widget itself first and then depth first through its children, so the first match
// in that order wins. The list GTK hands back is ours to free, but the widgets in it are not: the
// pointer returned carries no reference.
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

// What the screen shows in the rectangle, in GTK's pixels.
Surface ReadScreen(const Rect& area)
{
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.w, area.h);
    if (!shown) return {};
    const guchar* pixels = gdk_pixbuf_get_pixels(shown);
    // Rows can be padded, so a row starts at y * stride and not at y * w * channels. With alpha a
    // pixel takes four bytes instead of three; the colour is in the first three either way.
    const int stride = gdk_pixbuf_get_rowstride(shown), channels = gdk_pixbuf_get_n_channels(shown);
    const Surface picture = testing::Drawn(area.w, area.h, [&](int x, int y) {
        const guchar* p = pixels + y * stride + x * channels;
        return Bgr(p[0], p[1], p[2]);
    });
    // The pixels belong to the pixbuf, so it is let go only once the picture has been copied out
    // of them.
    g_object_unref(shown);
    return picture;
}

} // namespace

// The condition is asked before any event is handled, so one that already holds returns at once,
// and it is asked again after each turn before the time is looked at. Must run on GTK's thread,
// since handlers and timers run from inside it.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > until) return false;
        while (gtk_events_pending()) gtk_main_iteration();
        g_usleep(5000);
    }
    return true;
}

// The condition never holds, so this runs the loop for the full time; the false that comes back
// means nothing here.
void Pump(std::chrono::milliseconds time)
{
    PumpUntil([] { return false; }, time);
}

// Hidden windows are skipped before match is asked, so a dialog that was closed but still exists
// is not found. The caller gets a borrowed pointer.
GtkWidget* VisibleToplevel(const std::function<bool(GtkWidget*)>& match)
{
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* window = windows; window && !found; window = window->next)
        if (gtk_widget_get_visible(GTK_WIDGET(window->data)) && match(GTK_WIDGET(window->data))) found = GTK_WIDGET(window->data);
    g_list_free(windows);
    return found;
}

std::string TextOf(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    // A button without a label of its own, such as one that holds a box with a picture and a text,
    // falls through to the search of its children.
    if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget))) return gtk_button_get_label(GTK_BUTTON(widget));
    if (GTK_IS_FRAME(widget) && gtk_frame_get_label(GTK_FRAME(widget))) return gtk_frame_get_label(GTK_FRAME(widget));
    if (!GTK_IS_CONTAINER(widget)) return {};
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    std::string text;
    // An empty text counts as not found, so the search goes on past an empty label to the next
    // child.
    for (GList* child = children; child && text.empty(); child = child->next) text = TextOf(GTK_WIDGET(child->data));
    g_list_free(children);
    return text;
}

// ---- BoxAnswerer

BoxAnswerer::BoxAnswerer() : source_(g_timeout_add(20, G_SOURCE_FUNC(&Poll), this)) {}
// The timer holds a bare pointer to this object, so it must be gone before the object is.
BoxAnswerer::~BoxAnswerer() { g_source_remove(source_); }

std::optional<ShownBox> BoxAnswerer::Take()
{
    if (seen_.empty()) return std::nullopt;
    ShownBox box = seen_.front();
    seen_.pop_front();
    return box;
}

// Called every 20 ms by whichever loop is running, so it also answers a box that is waiting in a
// loop of its own. Each call takes one box; a second one waits for the next tick.
gboolean BoxAnswerer::Poll(BoxAnswerer* self)
{
    if (GtkWidget* box = VisibleToplevel([](GtkWidget* w) { return GTK_IS_MESSAGE_DIALOG(w); })) {
        ShownBox seen;
        seen.title = gtk_window_get_title(GTK_WINDOW(box));
        gchar* text = nullptr;
        // The text comes back as a copy that has to be freed, the type as a plain value; the
        // closing nullptr ends the argument list.
        g_object_get(box, "text", &text, "message-type", &seen.type, nullptr);
        seen.text = text ? text : "";
        g_free(text);
        // Recorded before the answer, because the response handlers run inside the call below and
        // may take the box down.
        self->seen_.push_back(seen);
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    }
    // Keeps the timer for later boxes, and keeps the source id valid for the destructor.
    return G_SOURCE_CONTINUE;
}

// ---- GtkDialogDriver

GtkDialogDriver::GtkDialogDriver()
{
    setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    setenv("HOME", folder_.Path().c_str(), 1);
}

// The form was built on platform_, so it goes before the other members. The header only declares
// TfrmOption; destroying it needs the full type, which is included here.
GtkDialogDriver::~GtkDialogDriver() { form_.reset(); }

// Follows the folder the constructor put in XDG_CONFIG_HOME, not the variable itself: after
// MakeTheFileUnwritable it still names the file in the test's own folder.
std::filesystem::path GtkDialogDriver::File() const { return folder_ / "wipora" / "Wipora.ini"; }

::testing::AssertionResult GtkDialogDriver::Open(const std::optional<std::string>& settings)
{
    // No settings leaves no file at all, which is a different case from an empty string, which
    // writes an empty file.
    if (settings) {
        std::filesystem::create_directories(File().parent_path());
        testing::TempFolder::Write(File(), *settings);
    }
    if (!platform_.ToolkitReady()) return ::testing::AssertionFailure() << "GTK does not start";
    PointerAway();
    // In place before the form exists, so that a box shown while the form is built or opened is
    // answered too.
    answerer_.emplace();
    form_ = std::make_unique<TfrmOption>(platform_);
    form_->Show();
    window_ = VisibleToplevel([](GtkWidget* w) { return DialogName == gtk_widget_get_name(w); });
    if (!window_) return ::testing::AssertionFailure() << "no dialog";
    // Being mapped is not enough: GTK gives a widget a width of 1 until its first layout, and
    // OnScreen needs real sizes.
    if (!PumpUntil([&] { return gtk_widget_get_mapped(window_) && gtk_widget_get_allocated_width(Control("Button1")) > 1; }))
        return ::testing::AssertionFailure() << "the dialog is not laid out";
    Pump(200ms);
    return ::testing::AssertionSuccess();
}

GtkWidget* GtkDialogDriver::Control(std::string_view name) const
{
    GtkWidget* widget = window_ ? FindNamed(window_, name) : nullptr;
    EXPECT_NE(widget, nullptr) << "no control is named " << name;
    return widget;
}

void GtkDialogDriver::PointerAway()
{
    // Also called by Open before there is a form, so it makes sure of the display itself. A failed
    // assertion leaves only this function.
    ASSERT_TRUE(platform_.ToolkitReady());
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    gdk_device_warp(pointer, gdk_screen_get_default(), 1, 1);
    Pump(100ms);
}

// Queues the action as an idle call, then runs the program's loop, which carries it out. A timer
// watches what follows and quits the loop if the dialog stays open. How the loop ended is kept in
// loopEnded_ for Closed().
void GtkDialogDriver::Act(const std::function<void()>& action)
{
    // Lives on the stack while both sources hold its address, so neither source may outlast this
    // call.
    struct Acting {
        const std::function<void()>& action;
        GtkWidget* window;
        Clock::time_point acted{};
        bool stopped = false;
    } acting{action, window_};
    const guint act = g_idle_add(G_SOURCE_FUNC(+[](Acting* a) -> gboolean {
                                     a->action();
                                     a->acted = Clock::now();
                                     return G_SOURCE_REMOVE;
                                 }),
                                 &acting);
    // A close that GTK sends on (the frame's button) takes a moment; a loop that goes on after
    // the dialog closed never ends by itself, and is given up.
    const guint watch = g_timeout_add(20, G_SOURCE_FUNC(+[](Acting* a) -> gboolean {
                                          // The clock starts only when the action has returned, so
                                          // an action that waits in a loop of its own, as for a
                                          // message box, is not cut short.
                                          if (a->acted == Clock::time_point{}) return G_SOURCE_CONTINUE;
                                          const auto since = Clock::now() - a->acted;
                                          // A dialog still visible 100 ms after the action is
                                          // taken to stay open. Once it is hidden, the loop gets
                                          // the whole of PromptWait to end by itself.
                                          if ((gtk_widget_get_visible(a->window) && since > 100ms) || since > waiting::PromptWait) {
                                              a->stopped = true;
                                              gtk_main_quit();
                                              return G_SOURCE_REMOVE;
                                          }
                                          return G_SOURCE_CONTINUE;
                                      }),
                                      &acting);
    platform_.RunMessageLoop();
    if (acting.acted == Clock::time_point{}) {
        // The loop returned before the action ran; left queued, it would run in a later loop with
        // a dead pointer.
        g_source_remove(act);
        ADD_FAILURE() << "no loop ran: the dialog had closed before";
    }
    // When the watch stopped the loop it also removed itself, and an id may be removed only once.
    if (!acting.stopped) g_source_remove(watch);
    loopEnded_ = !acting.stopped;
}

void GtkDialogDriver::Click(std::string_view control)
{
    GtkWidget* button = Control(control);
    Act([&] { gtk_button_clicked(GTK_BUTTON(button)); });
}

// GTK clamps the value to the slider's range and signals a change only if the value differs from
// the present one.
void GtkDialogDriver::SlideTo(int position)
{
    GtkWidget* slider = Control("TrackBar1");
    Act([&] { gtk_range_set_value(GTK_RANGE(slider), position); });
}

void GtkDialogDriver::PressEscape()
{
    Act([&] {
        GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
        // gdk_event_free drops a reference to the window, so the event must own one.
        key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window_)));
        key->key.keyval = GDK_KEY_Escape;
        gdk_event_set_device(key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(key);
        gdk_event_free(key);
    });
}

void GtkDialogDriver::PressTab()
{
    // The signal GTK's own Tab binding emits; no key event is made.
    Act([&] { g_signal_emit_by_name(window_, "move-focus", GTK_DIR_TAB_FORWARD); });
}

void GtkDialogDriver::CloseWithTheFrameButton()
{
    Act([&] { gtk_window_close(GTK_WINDOW(window_)); });
}

// Handles no events itself: the dialog reacts only once the caller lets the loop run, with Pass or
// WaitUntil.
void GtkDialogDriver::MovePointerTo(int x, int y)
{
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    gdk_device_warp(pointer, gdk_screen_get_default(), x, y);
}

bool GtkDialogDriver::Down(std::string_view control) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Control(control))); }
int GtkDialogDriver::Position() { return static_cast<int>(gtk_range_get_value(GTK_RANGE(Control("TrackBar1")))); }
std::string GtkDialogDriver::Text(std::string_view control) { return TextOf(Control(control)); }
bool GtkDialogDriver::Focused(std::string_view control) { return gtk_widget_has_focus(Control(control)); }

// Adds the control's offset in the window to the window's origin on the screen: an origin of
// 100,50 and an offset of 12,30 give 112,80.
Rect GtkDialogDriver::OnScreen(std::string_view control)
{
    int x = 0, y = 0, originX = 0, originY = 0;
    GtkWidget* widget = Control(control);
    gtk_widget_translate_coordinates(widget, window_, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(window_), &originX, &originY);
    return {originX + x, originY + y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
}

// Copied from the screen and not drawn anew, so whatever covers the control is in the picture.
Surface GtkDialogDriver::ShownIn(std::string_view control) { return ReadScreen(OnScreen(control)); }
Surface GtkDialogDriver::ProgramPicture(std::string_view name) { return DecodeDib(platform_.Picture(name)); }

std::optional<std::string> GtkDialogDriver::SettingsFile()
{
    if (!std::filesystem::exists(File())) return std::nullopt;
    return testing::TempFolder::Read(File());
}

std::string GtkDialogDriver::MakeTheFileUnwritable()
{
    // Settings below a file, not a folder: no folder and no file can be made there. A short
    // path, which the box shows on one line.
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);
    return "/dev/null/wipora/Wipora.ini";
}

void GtkDialogDriver::MakeTheFileWritable() { setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1); }

std::optional<testing::SeenBox> GtkDialogDriver::AnswerBox()
{
    if (!answerer_) return std::nullopt;
    // The outcome can be ignored: if no box came in time, Take finds nothing. The box itself was
    // answered by the timer already; this only reports the oldest one.
    PumpUntil([&] { return !answerer_->Seen().empty(); });
    const std::optional<ShownBox> box = answerer_->Take();
    if (!box) return std::nullopt;
    return testing::SeenBox{box->title, box->text, box->type == GTK_MESSAGE_ERROR};
}

bool GtkDialogDriver::BoxPending() { return answerer_ && !answerer_->Seen().empty(); }

// Hidden alone is not closed: the loop of the last action must also have ended by itself. A hidden
// dialog whose loop had to be stopped is neither Closed nor StaysOpen.
bool GtkDialogDriver::Closed() { return !gtk_widget_get_visible(window_) && loopEnded_; }
bool GtkDialogDriver::StaysOpen() { return gtk_widget_get_visible(window_); }

bool GtkDialogDriver::WaitUntil(const std::function<bool()>& condition, waiting::Milliseconds timeout)
{
    return PumpUntil(condition, timeout);
}

void GtkDialogDriver::Pass(waiting::Milliseconds time) { Pump(time); }
// Time enough for something unwanted, such as a box, to turn up before a test says that nothing
// did.
void GtkDialogDriver::Quietly() { Pump(300ms); }

} // namespace wipora::x11
