#pragma once
// A saver window's events that nobody handles, for driving the window alone.
#include "platform/SaverWindow.h"

namespace wipora::testing {

class NoSaverEvents final : public SaverWindowEvents {
public:
    void FormClick() override {}
    void FormKeyDown(int) override {}
    void FormMouseMove(int, int) override {}
    void imgMainClick() override {}
    void imgMainMouseMove(int, int) override {}
    void Timer1Timer() override {}
    void FormDestroy() override {}
};

} // namespace wipora::testing
