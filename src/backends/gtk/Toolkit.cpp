/*
 * Starts GTK on demand and runs the settings dialog and message boxes on it. The window made here
 * gets the toolkit as its owner, whose SetOptionWindow sets dialog_; boxes take their parent from
 * it.
 */
#include "backends/gtk/Toolkit.h"

#include "backends/gtk/MessageBox.h"
#include "backends/gtk/OptionWindow.h"

#include "backends/gtk/GtkLibrary.h"

namespace wipora::gtk {

bool GtkToolkit::Ready()
{
    // Once started, gtk_init_check answers at once.
    if (!GtkLoaded()) return false;
    // GDK heeds this list only when it opens its display, so it must precede gtk_init_check.
    if (onlyBackend_) gdk_set_allowed_backends(onlyBackend_);
    return gtk_init_check(nullptr, nullptr);
}

void GtkToolkit::ShowMessage(std::string_view text) { RunMessageBox(BoxKind::Plain, text, dialog_ ? dialog_->Widget() : nullptr); }
void GtkToolkit::ShowError(std::string_view text) { RunMessageBox(BoxKind::Error, text, dialog_ ? dialog_->Widget() : nullptr); }

std::unique_ptr<OptionWindow> GtkToolkit::CreateOptionWindow(Platform& platform, OptionWindowEvents& events)
{
    OptionWindowOwner& owner = *this;
    return std::make_unique<GtkOptionWindow>(platform, owner, events);
}

bool GtkToolkit::RunDialog()
{
    if (!dialog_) return false;
    dialog_->RunUntilClosed();
    return true;
}

} // namespace wipora::gtk
