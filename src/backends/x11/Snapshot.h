#pragma once
// The desktop snapshot: the screen as it was before our window showed.
#include "backends/x11/Connection.h"
#include "pixels/Surface.h"

#include <optional>
#include <string_view>

namespace wipora::x11 {

// Copies what lies under the rectangle `area` of the window (in the window's coordinates) into
// the surface's top-left corner. The picture is the screenshot that a screen-saver daemon or its
// settings program left in the window's _SCREENSAVER_SCREENSHOT property (they cover the screen
// or show themselves before we start), else the one in the root window's, else the root window
// with every window on it. A picture larger than the rectangle along an axis gives the part
// under it there, one no larger gives itself. False when no picture can be read; the surface is
// then left as it was.
bool CopyScreen(Connection& connection, ::Window window, const Rect& area, Surface& into);

// Whether XScreenSaver's resources (the text of ~/.xscreensaver) let hacks show the desktop:
// "grabDesktopImages: True" (or on, yes), the last such line counting; not where none says so,
// as the host's own default has it.
bool DesktopImagesAllowedIn(std::string_view resources);

// Whether a host left the window a screenshot of its own size: it then stands for a screen of
// that size, however small.
bool HasScreenshotOfItsSize(Connection& connection, ::Window window);

// The picture for a host's run, which follows the user's image settings and never shows the
// desktop against them: the screenshot the host left (as CopyScreen finds it) where the user's
// ~/.xscreensaver lets hacks show the desktop; else (desktop images off, or pictures from a
// folder) the picture the host's own image loader gives for the window; without one, a neutral
// picture of our own.
// Never a copy of the screen made here. The picture is of the part of the screen under the
// window's rectangle `area`, or of `screenPart` where the window stands for one (a miniature).
void CopyHostPicture(Connection& connection, ::Window window, const Rect& area, const std::optional<Rect>& screenPart, Surface& into);

} // namespace wipora::x11
