#pragma once
// A rectangle of a surface seen as a picture of its own: its (0, 0) is the rectangle's top-left
// corner, and only the pixels inside both the rectangle and the surface are in it. The block
// copies work through views, so that one monitor's drawing lands in its part of a surface
// that spans every monitor, and never beyond it.
#include "pixels/Surface.h"

#include <type_traits>

namespace wipora {

// Owner is Surface, or const Surface for a view that only reads.
template <class Owner>
class BasicSurfaceView {
public:
    using Pixel = std::conditional_t<std::is_const_v<Owner>, const std::uint32_t, std::uint32_t>;

    // The whole surface.
    BasicSurfaceView(Owner& surface) : BasicSurfaceView(surface, surface.Bounds()) {}
    // The part `area` of the surface, in the surface's coordinates.
    BasicSurfaceView(Owner& surface, const Rect& area)
        : surface_(&surface),
          originX_(area.x),
          originY_(area.y),
          bounds_(Shifted(Intersection(area, surface.Bounds()), -area.x, -area.y))
    {
    }
    // A writable view read only.
    template <class Writable>
    requires std::is_const_v<Owner> && std::is_same_v<Writable, Surface> BasicSurfaceView(const BasicSurfaceView<Writable>& view)
        : surface_(view.surface_),
          originX_(view.originX_),
          originY_(view.originY_),
          bounds_(view.bounds_)
    {
    }

    // The pixels in the view, in its own coordinates: empty, or inside (0, 0, area's size).
    Rect Bounds() const { return bounds_; }
    // The pixel at (x, y) of the view and those right of it in its row; (x, y) lies in Bounds().
    Pixel* At(int x, int y) const { return surface_->Row(y + originY_) + (x + originX_); }
    // A rectangle of the view in the surface's coordinates.
    Rect InSurface(const Rect& inView) const { return Shifted(inView, originX_, originY_); }

private:
    template <class>
    friend class BasicSurfaceView;

    static Rect Shifted(const Rect& r, int dx, int dy) { return r.Empty() ? Rect{} : Rect{r.x + dx, r.y + dy, r.w, r.h}; }

    Owner* surface_;
    int originX_;
    int originY_;
    Rect bounds_;
};

using SurfaceView = BasicSurfaceView<Surface>;
using ConstSurfaceView = BasicSurfaceView<const Surface>;

} // namespace wipora
