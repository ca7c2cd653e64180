#pragma once
// GTK as the Linux backends' dialog toolkit:
// - loaded at its first need and started on the display backend the entry chose
// - the boxes over the open dialog, the dialog itself, and the dialog's loop
// Missing: nothing known.
#include "backends/gtk/OptionWindowOwner.h"
#include "platform/DialogToolkit.h"

namespace wipora::gtk {

class GtkToolkit final : public DialogToolkit, private OptionWindowOwner {
public:
    // onlyBackend: the one GDK display backend to start on ("wayland"), whatever GDK_BACKEND
    // says; nullptr for GDK's own choice.
    explicit GtkToolkit(const char* onlyBackend = nullptr) : onlyBackend_(onlyBackend) {}

    bool Ready() override;
    void ShowMessage(std::string_view text) override;
    void ShowError(std::string_view text) override;
    std::unique_ptr<OptionWindow> CreateOptionWindow(Platform& platform, OptionWindowEvents& events) override;
    bool RunDialog() override;

private:
    void SetOptionWindow(GtkOptionWindow* window) override { dialog_ = window; }

    const char* const onlyBackend_;
    GtkOptionWindow* dialog_ = nullptr;
};

} // namespace wipora::gtk
