# The pictures the program carries, by the names the forms ask for them; NAME's file is
# name.bmp here, the name in lower case. From this list the build makes the Windows resource
# lines (src/backends/win32) and the X11 table (src/backends/x11).
set(WIPORA_PICTURES
  # The saver window's.
  COLOR ALPHA WIPORA PREV
  # The settings dialog's.
  ANIM GLYPH1 GLYPH2 GLYPH3 GLYPH4)

set(WIPORA_PICTURE_FILES "")
foreach(name IN LISTS WIPORA_PICTURES)
  string(TOLOWER ${name} stem)
  list(APPEND WIPORA_PICTURE_FILES ${CMAKE_CURRENT_LIST_DIR}/${stem}.bmp)
endforeach()
