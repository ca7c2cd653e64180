// The dialog when another X client takes its window away: its X window destroyed (as
// `xdotool windowclose` does), or the connection Wine made it on cut (as xkill does). Either way
// the program ends within a few seconds, rather than live on unseen and hold the instance lock
// that turns every later start away.
#include "DialogLayout.h"

namespace wipora::win32test {
namespace {

constexpr std::wstring_view DialogClass = L"TfrmOption";

class DialogFromOutside : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.Start(L"/c");
        dialog_ = WaitForVisibleWindow(program_.Id(), DialogClass);
        ASSERT_NE(dialog_, nullptr) << "no dialog";
        // Wine finishes the dialog's X window after Windows calls it visible, and its own calls
        // on an X window taken away before then end the process by themselves. Two turns of the
        // animation on the screen show it settled.
        const RECT picture = ClientRectOnScreen(ChildById(dialog_, IdOf("imgDisp")));
        for (int turn = 0; turn < 2; ++turn) {
            const Surface before = CaptureScreen(picture);
            ASSERT_TRUE(WaitUntil([&] { return !SamePixels(before, CaptureScreen(picture)); })) << "the dialog does not animate";
        }
    }

    ScrProcess program_;
    HWND dialog_ = nullptr;
};

TEST_F(DialogFromOutside, ItsXWindowDestroyedEndsTheRunWithZero)
{
    ASSERT_TRUE(FromOutside(OutsideAction::DestroyXWindow, dialog_));
    EXPECT_EQ(program_.WaitForExit(), 0u);
}

// Xlib itself ends the whole process on the lost connection, before any code of the program's
// runs: a Unix parent sees status 1, the Windows side, this test and the hosts, sees 0.
TEST_F(DialogFromOutside, ItsConnectionCutEndsTheRunWithZero)
{
    ASSERT_TRUE(FromOutside(OutsideAction::KillXClient, dialog_));
    EXPECT_EQ(program_.WaitForExit(), 0u);
}

} // namespace
} // namespace wipora::win32test
