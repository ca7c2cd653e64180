/*
 * Declares a form that owns its native window and is handed to it as the receiver of its events.
 */
#pragma once
// TfrmOption, the settings dialog.
#include "platform/OptionWindow.h"
#include "platform/Platform.h"

#include <memory>

namespace wipora {

class TfrmOption final : public OptionWindowEvents {
public:
    explicit TfrmOption(Platform& platform);

    void Show();
    void FormClose() override;

private:
    Platform& platform_;
    std::unique_ptr<OptionWindow> window_;
};

} // namespace wipora
