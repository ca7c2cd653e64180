// The message and error boxes on Linux:
// - GtkMessageDialog, modal, with an OK button, the application title as its title; the plain
//   box has no icon, the error box the error icon
// - run to completion (gtk_dialog_run), then destroyed, and what the destruction asks of the
//   server done before returning, so that no box is left on the screen behind a window shown
//   next; a box whose window another client destroyed is dismissed as by OK
// - owned by the settings dialog when that is on the screen, so that a window manager keeps it
//   above
// - the text as the core shapes it for a box (framework/Text.h), bytes that are not UTF-8
//   escaped first, which Pango would refuse with a warning; its words broken where a line has
//   no blank to break at
// Missing: copying the text with Ctrl+C, which the Windows box offers.
#include "backends/gtk/MessageBox.h"

#include "framework/Application.h"
#include "framework/Text.h"

#include <string>
// Last: every GTK call below goes through the loaded library.
#include "backends/gtk/GtkLibrary.h"

namespace wipora::gtk {
namespace {

// The box's labels wrap at blanks only, and narrower than the lines BoxText breaks a long word
// into; those lines stay whole, and a long word in another script still breaks.
void WrapAnywhere(GtkWidget* messageArea)
{
    GList* labels = gtk_container_get_children(GTK_CONTAINER(messageArea));
    for (GList* label = labels; label; label = label->next) {
        if (!GTK_IS_LABEL(label->data)) continue;
        gtk_label_set_line_wrap_mode(GTK_LABEL(label->data), PANGO_WRAP_WORD_CHAR);
        gtk_label_set_max_width_chars(GTK_LABEL(label->data), static_cast<int>(BoxLineLength));
    }
    g_list_free(labels);
}

// The box's X window destroyed from outside (an X client's XDestroyWindow, a window manager's
// force close) dismisses it as OK would. Handled here, GTK leaves the box's widgets alone, which
// it would otherwise take down after their window and complain of.
gboolean OnWindowGone(GtkWidget* box, GdkEvent*, bool* gone)
{
    *gone = true;
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
    return TRUE;
}

} // namespace

void RunMessageBox(BoxKind kind, std::string_view text, GtkWidget* owner)
{
    // GDK ends the run with 1 on an X error none of its traps expected, and when another client
    // destroys the box's window GDK's requests on it fail before its destroy event comes: while
    // the box lives, such errors are ignored.
    gdk_x11_display_error_trap_push(gdk_display_get_default());
    GtkWindow* parent = owner && gtk_widget_get_visible(owner) ? GTK_WINDOW(owner) : nullptr;
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, kind == BoxKind::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_OTHER,
                                            GTK_BUTTONS_OK, "%s", BoxText(EscapedUtf8(text)).c_str());
    WrapAnywhere(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box)));
    gtk_window_set_title(GTK_WINDOW(box), std::string(ApplicationTitle).c_str());
    gtk_window_set_position(GTK_WINDOW(box), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    // Our reference keeps the box alive for its destruction here when it was destroyed from
    // outside while it ran.
    g_object_ref(box);
    bool gone = false;
    g_signal_connect(box, "destroy-event", G_CALLBACK(&OnWindowGone), &gone);
    gtk_dialog_run(GTK_DIALOG(box));
    // A box whose window went stays as it is: only the process's end takes it down.
    if (!gone) {
        gtk_widget_destroy(box);
        g_object_unref(box);
    }
    gdk_display_sync(gdk_display_get_default());
    gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
}

} // namespace wipora::gtk
