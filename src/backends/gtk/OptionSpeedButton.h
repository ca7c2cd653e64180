#pragma once
// The settings dialog's flat speed button on Linux.
#include "pixels/Surface.h"

#include <gtk/gtk.h>

#include <string_view>

namespace wipora::gtk {

// A flat button (no relief) with the glyph left of its caption, centred together; the glyph's
// bottom-left colour is transparent, and an empty glyph leaves the caption alone. A grouped
// button is a toggle button, whose staying down its owner decides. It never takes the focus.
GtkWidget* CreateSpeedButton(std::string_view caption, const Surface& glyph, bool grouped);

} // namespace wipora::gtk
