#include "saver/TfrmWipora.h"

#include "framework/Dispatch.h"
#include "pixels/BlockCopies.h"
#include "pixels/Dib.h"
#include "saver/Sheet.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace wipora {
namespace {

constexpr int FastTickMs = 10;
constexpr int SlowTickMs = 100;
constexpr int FastSpeed = 1;
constexpr Rect PreviewPicture{0, 0, 152, 112};
constexpr int CellPixels = CellWidth * CellHeight;
constexpr int RagPixels = RagWidth * RagHeight;

Surface PictureNamed(Platform& platform, std::string_view name) { return DecodeDib(platform.Picture(name)); }

} // namespace

TfrmWipora::TfrmWipora(Platform& platform, WindowId previewParent) : TfrmWipora(platform, previewParent, std::make_unique<MersenneRandom>())
{
}

TfrmWipora::TfrmWipora(Platform& platform, WindowId previewParent, std::unique_ptr<Random> random)
    : platform_(platform),
      random_(std::move(random)),
      PreviewParent(previewParent),
      imgColor(PictureNamed(platform, "COLOR")),
      imgAlpha(PictureNamed(platform, "ALPHA")),
      imgWipora(PictureNamed(platform, "WIPORA")),
      imgPrev(PictureNamed(platform, "PREV")),
      imgColorR(imgColor.Width(), imgColor.Height()),
      imgAlphaR(imgAlpha.Width(), imgAlpha.Height()),
      imgMain(ScreenWidth(), ScreenHeight()),
      imgBack(ScreenWidth(), ScreenHeight()),
      window_(platform.CreateSaverWindow(*this, CreateParams()))
{
    TakeCells();
    window_->SetImage(imgMain, imgMain.Bounds());
    Dispatch(platform_, [this] { FormCreate(); });
}

WindowParams TfrmWipora::CreateParams() const { return {PreviewParent, Previewing()}; }

void TfrmWipora::FormCreate()
{
    if (Previewing()) PreviewCreate();
    else SaverCreate();
}

// The screen's drawing context, obtained first and released last, lives inside CopyScreen.
void TfrmWipora::SaverCreate()
{
    platform_.HideCursor();
    // A malformed file ends creation here: the cursor stays hidden, and there is no snapshot,
    // no full-screen size and no timer.
    const SaverOptions options = platform_.ReadSaverOptions();
    Action = options.Action;
    Speed = options.Speed;
    Power = options.Power;
    Rogo = options.Rogo;
    wipe_ = WipeTable(Power);
    random_->Seed(std::time(nullptr));
    LastMouseX = -1;
    LastMouseY = -1;
    // A refused snapshot leaves nothing of itself behind: the background is black.
    if (!platform_.CopyScreen(imgBack)) imgBack = Surface(imgBack.Width(), imgBack.Height());
    MirrorCells(imgColor, imgColorR);
    MirrorCells(imgAlpha, imgAlphaR);
    TakeCells();
    const int width = ScreenWidth(), height = ScreenHeight();
    walker_ = Walker::Start(Action, width, height, *random_);
    CopyRect(imgBack, {0, 0, width, height}, imgMain, 0, 0);
    window_->SetBounds({0, 0, width, height});
    window_->SetTimer(Speed == FastSpeed ? FastTickMs : SlowTickMs);
}

// Nothing is read, hidden, mirrored or started: the title picture sits in the top-left corner
// of a black imgMain of the screen's size.
void TfrmWipora::PreviewCreate()
{
    imgMain = Surface(ScreenWidth(), ScreenHeight());
    window_->SetImage(imgMain, imgMain.Bounds());
    CopyRect(imgPrev, PreviewPicture, imgMain, 0, 0);
    window_->Present(Intersection(PreviewPicture, imgMain.Bounds()));
}

void TfrmWipora::TakeCells() { cells_.Take(imgColor, imgAlpha, imgColorR, imgAlphaR, imgWipora); }

void TfrmWipora::Show() { window_->Show(); }
void TfrmWipora::SetBounds(const Rect& bounds) { window_->SetBounds(bounds); }

void TfrmWipora::FormDestroy()
{
    if (!Previewing()) platform_.ShowCursor();
}

void TfrmWipora::FormClick() { EndProgram(); }
void TfrmWipora::imgMainClick() { EndProgram(); }
void TfrmWipora::FormKeyDown(int) { EndProgram(); }
void TfrmWipora::FormMouseMove(int x, int y) { MouseRule(x, y); }
void TfrmWipora::imgMainMouseMove(int x, int y) { MouseRule(x, y); }

// A move of exactly 2 pixels from the last position on either axis ends the saver; any other
// move only remembers where the mouse is. The first move only remembers.
void TfrmWipora::MouseRule(int x, int y)
{
    if (Previewing()) return;
    const auto follow = [this](int& last, int now) {
        if (last == -1 || std::abs(now - last) != 2) last = now;
        else EndProgram();
    };
    follow(LastMouseX, x);
    follow(LastMouseY, y);
}

// The process ends at once, from inside the handler, without closing the window.
void TfrmWipora::EndProgram()
{
    if (!Previewing()) platform_.ExitProcess(0);
}

void TfrmWipora::Timer1Timer()
{
    DeleteCharacter(walker_.CharX, walker_.CharY);
    walker_.Step(Action, ScreenWidth(), ScreenHeight(), *random_);
    PutCharacter(walker_.CharX, walker_.CharY, walker_.Direction, walker_.Frame);
}

void TfrmWipora::DeleteCharacter(int x, int y)
{
    const Rect character{x, y, CellWidth, CellHeight};
    CopyRect(imgBack, character, imgMain, x, y);
    restored_ = Intersection(character, imgMain.Bounds());
}

void TfrmWipora::PutCharacter(int x, int y, int direction, int frame)
{
    // The rag strip of imgBack, darkened. It lies inside the character's rectangle, so the
    // blend below covers it at once; it shows in full once the next tick restores that place.
    const int stripX = x + (direction == 0 ? RagLeftFacingLeft : RagLeftFacingRight);
    const int stripY = y + RagTop;
    GetBlock(imgBack, stripX, stripY, RagWidth, RagHeight, stripBlock_);
    wipe_.Apply(cells_.RagMask(), stripBlock_, RagPixels);
    PutBlock(imgBack, stripX, stripY, RagWidth, RagHeight, stripBlock_);

    // The frame over the freshly wiped background, into imgMain.
    GetBlock(imgBack, x, y, CellWidth, CellHeight, backBlock_);
    Blend(cells_.Colour(direction, frame), cells_.Alpha(direction, frame), backBlock_, CellPixels);
    PutBlock(imgMain, x, y, CellWidth, CellHeight, backBlock_);

    // Only the old and the new rectangle go to the screen, as one when they overlap, so a tick
    // costs the same on any screen.
    const Rect drawn = Intersection({x, y, CellWidth, CellHeight}, imgMain.Bounds());
    const Rect restored = std::exchange(restored_, Rect{});
    if (!Intersection(restored, drawn).Empty()) {
        window_->Present(BoundingBox(restored, drawn));
        return;
    }
    for (const Rect& changed : {restored, drawn})
        if (!changed.Empty()) window_->Present(changed);
}

// A negative size from the system counts as an empty screen.
int TfrmWipora::ScreenWidth() const { return std::max(0, platform_.ScreenWidth()); }
int TfrmWipora::ScreenHeight() const { return std::max(0, platform_.ScreenHeight()); }

} // namespace wipora
