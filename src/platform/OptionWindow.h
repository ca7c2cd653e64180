#pragma once
// The settings dialog's window as its form sees it.
#include <string_view>

namespace wipora {

class OptionWindowEvents {
public:
    // The window is closing (OK, Cancel, the close button); after this no event arrives.
    virtual void FormClose() = 0;

protected:
    ~OptionWindowEvents() = default;
};

class OptionWindow {
public:
    virtual ~OptionWindow() = default;

    virtual void Show() = 0;
    // Closes the dialog, which ends the message loop.
    virtual void Close() = 0;
};

} // namespace wipora
