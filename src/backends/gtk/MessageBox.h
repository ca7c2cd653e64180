#pragma once
// The message and error boxes on Linux, as GTK message dialogs.
#include <gtk/gtk.h>

#include <string_view>

namespace wipora::gtk {

enum class BoxKind {
    Plain,
    Error
};

// A modal box under the application title with one OK button, run until it is dismissed; over
// owner when one is given and shown. GTK must have been started.
void RunMessageBox(BoxKind kind, std::string_view text, GtkWidget* owner);

} // namespace wipora::gtk
