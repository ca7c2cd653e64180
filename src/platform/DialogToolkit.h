#pragma once
// The toolkit a backend that has no dialog of its own is given for the settings dialog and the
// boxes (on Linux, GTK, for X11 and Wayland alike): the program's entry picks both, so that
// neither backend knows the other or the toolkit.
#include <memory>
#include <string_view>

namespace wipora {

class OptionWindow;
class OptionWindowEvents;
class Platform;

class DialogToolkit {
public:
    // Loads and starts the toolkit, once; a failed start is tried again. False when it cannot
    // start (no library, no display it can reach).
    virtual bool Ready() = 0;

    // A box under the application title with one OK button, over the open dialog if there is
    // one, run until it is dismissed. Ready() first.
    virtual void ShowMessage(std::string_view text) = 0;
    virtual void ShowError(std::string_view text) = 0;

    // The settings dialog's window for the form. Ready() first.
    virtual std::unique_ptr<OptionWindow> CreateOptionWindow(Platform& platform, OptionWindowEvents& events) = 0;
    // Runs the open dialog until it closes; false, at once, when none is open.
    virtual bool RunDialog() = 0;

protected:
    ~DialogToolkit() = default;
};

} // namespace wipora
