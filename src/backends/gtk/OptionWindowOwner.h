#pragma once
// The toolkit that makes the settings dialog hears of its life: its message loop runs the
// dialog's, and its boxes stand over the dialog. Free of GTK's headers.

namespace wipora::gtk {

class GtkOptionWindow;

class OptionWindowOwner {
public:
    virtual void SetOptionWindow(GtkOptionWindow* window) = 0;

protected:
    ~OptionWindowOwner() = default;
};

} // namespace wipora::gtk
