#include "saver/TfrmWipora.h"

#include "framework/Dispatch.h"
#include "pixels/BlockCopies.h"
#include "pixels/Dib.h"
#include "pixels/SurfaceView.h"
#include "saver/Sheet.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace wipora {
namespace {

constexpr int FastTickMs = 10;
constexpr int SlowTickMs = 100;
constexpr Rect PreviewPicture{0, 0, 152, 112};
Surface PictureNamed(Platform& platform, std::string_view name) { return DecodeDib(platform.Picture(name)); }

SpriteFrames FramesOf(Platform& platform)
{
    return {DibView(platform.Picture("COLOR")), DibView(platform.Picture("ALPHA")), PictureNamed(platform, "WIPORA")};
}

// imgMain, made once the pictures are read (the members before it), so that their memory is
// given back before the surface takes its own.
Surface ShownSurface(Platform& platform, const Rect& screen)
{
    platform.ReleasePictures();
    return platform.CreateShownSurface(screen.w, screen.h);
}

} // namespace

TfrmWipora::TfrmWipora(Platform& platform, WindowId previewParent, SettingsSource settings, std::unique_ptr<Random> random)
    : platform_(platform),
      settings_(std::move(settings)),
      random_(std::move(random)),
      PreviewParent(previewParent),
      layout_(ReadLayout()),
      frames_(FramesOf(platform)),
      imgPrev(PictureNamed(platform, "PREV")),
      imgMain(ShownSurface(platform, layout_.screen)),
      window_(platform.CreateSaverWindow(*this, CreateParams()))
{
    for (const Rect& area : layout_.areas) walkAreas_.push_back({area, {}, {}, {}});
    window_->SetImage(imgMain, imgMain.Bounds());
    Dispatch(platform_, [this] { FormCreate(); });
}

WindowParams TfrmWipora::CreateParams() const { return {PreviewParent, Previewing()}; }

MonitorLayout TfrmWipora::ReadLayout() const
{
    if (!Previewing()) return LayOutMonitors(platform_.Monitors());
    // A negative size from the system counts as an empty screen.
    return {{0, 0, std::max(0, platform_.ScreenWidth()), std::max(0, platform_.ScreenHeight())}, {}};
}

void TfrmWipora::FormCreate()
{
    if (Previewing()) PreviewCreate();
    else SaverCreate();
}

void TfrmWipora::SaverCreate()
{
    platform_.HideCursor();
    // A malformed file ends creation here: the cursor stays hidden, and there is no snapshot,
    // no full-screen size and no timer.
    options_ = settings_ ? settings_() : SaverOptions{};
    wipe_.emplace(options_.Power);
    random_->Seed(RunSeed());
    LastMouseX = -1;
    LastMouseY = -1;
    // The snapshot is the background, taken straight into imgMain; a refused one leaves nothing
    // of itself behind: the background is black.
    if (!platform_.CopyScreen(imgMain, layout_.screen)) imgMain.Fill(Bgr(0, 0, 0));
    // Each character starts just beyond its own area's right edge, the primary's drawing first.
    for (WalkArea& walk : walkAreas_) walk.walker = Walker::Start(RouteOf(options_), walk.area.w, walk.area.h, *random_);
    for (WalkArea& walk : walkAreas_) walk.drawing.Synchronize();
    window_->SetBounds(layout_.screen);
    window_->SetTimer(PaceOf(options_) == Pace::Fast ? FastTickMs : SlowTickMs);
}

// Nothing is read, hidden, mirrored or started: the title picture sits in the top-left corner
// of a black imgMain of the screen's size.
void TfrmWipora::PreviewCreate()
{
    imgMain.Fill(Bgr(0, 0, 0));
    CopyRect(imgPrev, PreviewPicture, imgMain, 0, 0);
    window_->Present(Intersection(PreviewPicture, imgMain.Bounds()));
}

Surface TfrmWipora::imgBack() const
{
    Surface back = imgMain;
    for (const WalkArea& walk : walkAreas_) walk.drawing.RevealBackground(SurfaceView(back, walk.area));
    return back;
}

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

// The walk areas in a fixed order, so that each draws the same numbers from the one generator at
// every run of the same layout.
void TfrmWipora::Timer1Timer()
{
    for (std::size_t monitor = 0; monitor < walkAreas_.size(); ++monitor) {
        Walker& walker = walkAreas_[monitor].walker;
        DeleteCharacter(walker.CharX, walker.CharY, monitor);
        walker.Step(RouteOf(options_), walkAreas_[monitor].area.w, walkAreas_[monitor].area.h, *random_);
        PutCharacter(walker.CharX, walker.CharY, walker.Direction, walker.Frame, monitor);
    }
}

void TfrmWipora::DeleteCharacter(int x, int y, std::size_t monitor)
{
    WalkArea& on = walkAreas_.at(monitor);
    const SurfaceView main(imgMain, on.area);
    on.restored = main.InSurface(on.drawing.Delete(main, Placement{x, y}.Bounds()));
}

void TfrmWipora::PutCharacter(int x, int y, Facing direction, int frame, std::size_t monitor)
{
    WalkArea& on = walkAreas_.at(monitor);
    const SurfaceView main(imgMain, on.area);
    const Placement now{x, y, direction, frame};
    // Only a saver run that read its settings wipes (and ticks).
    if (!wipe_) return;
    const Rect drawn = main.InSurface(on.drawing.Put(frames_, *wipe_, main, now));

    // Only what the drawing changed goes to the screen, as one rectangle when the parts
    // overlap, so a tick costs the same on any screen.
    const Rect restored = std::exchange(on.restored, Rect{});
    if (!Intersection(restored, drawn).Empty()) {
        window_->Present(BoundingBox(restored, drawn));
        return;
    }
    for (const Rect& changed : {restored, drawn})
        if (!changed.Empty()) window_->Present(changed);
}

} // namespace wipora
