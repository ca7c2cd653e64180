# What CPack makes of the install rules: on Linux a Debian package, on Windows the zip of
# Wipora.scr with its README and license (the installer is cmake/WindowsInstaller.cmake's).
set(CPACK_PACKAGE_VENDOR "the Wipora Saver developers")
set(CPACK_PACKAGE_CONTACT "the Wipora Saver developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen saver that wipes a snapshot of the desktop away")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_VERBATIM_VARIABLES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME WiporaSaver-${PROJECT_VERSION}-win64)
  # The files open in a folder of their own.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(WIPORA_X11)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME wipora)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the program links, as dpkg-shlibdeps finds them, and GTK, which it loads
  # when a dialog or a box first needs it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libgtk-3-0)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xscreensaver)
  # The removal tells each user to take the hack out of their own list of hacks.
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/data/debian/prerm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # Below the summary, which is its first line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wipora Saver freezes a snapshot of the desktop, covers the screen
with it and sends a little character crawling across it on hands and
knees, pushing a floor rag that wipes the picture darker, pass by pass
and row by row: from the top down, or at random heights.
.
It runs on X11 on its own and as an XScreenSaver hack;
wipora-xscreensaver-add puts it in a user's list of hacks. Its
settings dialog (GTK 3) and messages are in Japanese.")
else()
  # The core alone installs nothing.
  return()
endif()
include(CPack)
