// The message and error boxes on Linux:
// - GtkMessageDialog, modal, with an OK button, the application title as its title; the plain
//   box has no icon, the error box the error icon
// - run to completion (gtk_dialog_run), then destroyed, and what the destruction asks of the
//   server done before returning, so that no box is left on the screen behind a window shown
//   next
// - owned by the settings dialog when that is on the screen, so that a window manager keeps it
//   above
// Missing: copying the text with Ctrl+C, which the Windows box offers.
#include "backends/gtk/MessageBox.h"

#include "framework/Dispatch.h"

#include <string>
// Last: every GTK call below goes through the loaded library.
#include "backends/gtk/GtkLibrary.h"

namespace wipora::gtk {

void RunMessageBox(BoxKind kind, std::string_view text, GtkWidget* owner)
{
    GtkWindow* parent = owner && gtk_widget_get_visible(owner) ? GTK_WINDOW(owner) : nullptr;
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, kind == BoxKind::Error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_OTHER,
                                            GTK_BUTTONS_OK, "%s", std::string(text).c_str());
    gtk_window_set_title(GTK_WINDOW(box), std::string(ApplicationTitle).c_str());
    gtk_window_set_position(GTK_WINDOW(box), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    gdk_display_sync(gdk_display_get_default());
}

} // namespace wipora::gtk
