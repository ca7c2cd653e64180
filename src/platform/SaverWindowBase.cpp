/*
 * Keeps a saver window's image and placement, splits paint areas around the image and passes
 * native input to the form. SetImage stores both values before ImagePlaced redraws; painting and
 * hit testing then share Shown, so they agree on where the image lies.
 */
#include "platform/SaverWindowBase.h"

#include "framework/Dispatch.h"

namespace wipora {

PaintParts SplitArea(const Rect& area, const Rect& image)
{
    const Rect shown = Intersection(area, image);
    if (shown.Empty()) return {{}, {}, {area, Rect{}, Rect{}, Rect{}}};
    const int right = shown.x + shown.w, bottom = shown.y + shown.h;
    // For area 0,0,400,300 and image 100,50,200,100 the bands are 0,0,400,50 above, 0,150,400,150
    // below, 0,50,100,100 left and 300,50,100,100 right, so none overlap.
    return {shown,
            {shown.x - image.x, shown.y - image.y, shown.w, shown.h},
            {Rect{area.x, area.y, area.w, shown.y - area.y}, Rect{area.x, bottom, area.w, area.y + area.h - bottom},
             Rect{area.x, shown.y, shown.x - area.x, shown.h}, Rect{right, shown.y, area.x + area.w - right, shown.h}}};
}

void SaverWindowBase::SetImage(const Surface& image, const Rect& placement)
{
    image_ = &image;
    placement_ = placement;
    ImagePlaced();
}

Rect SaverWindowBase::Shown() const
{
    // Empty until the first SetImage, which makes OverImage false everywhere.
    return image_ ? Intersection(placement_, {placement_.x, placement_.y, image_->Width(), image_->Height()}) : Rect{};
}

bool SaverWindowBase::OverImage(int x, int y) const
{
    const Rect shown = Shown();
    return x >= shown.x && y >= shown.y && x < shown.x + shown.w && y < shown.y + shown.h;
}

void SaverWindowBase::KeyDown(int key)
{
    Dispatch(errors_, [&] { events_.FormKeyDown(key); });
}

void SaverWindowBase::Click(int x, int y)
{
    Dispatch(errors_, [&] { OverImage(x, y) ? events_.imgMainClick() : events_.FormClick(); });
}

void SaverWindowBase::MouseMove(int x, int y)
{
    Dispatch(errors_, [&] {
        // With the placement at 100,50, a move to 130,70 arrives as 30,20.
        if (OverImage(x, y)) events_.imgMainMouseMove(x - placement_.x, y - placement_.y);
        else events_.FormMouseMove(x, y);
    });
}

void SaverWindowBase::Tick()
{
    Dispatch(errors_, [&] { events_.Timer1Timer(); });
}

void SaverWindowBase::Destroyed()
{
    Dispatch(errors_, [&] { events_.FormDestroy(); });
}

} // namespace wipora
