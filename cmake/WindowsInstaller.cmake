# The Windows installer, built with NSIS (makensis cross-builds it) from cmake/WindowsInstaller.nsi
# beside Wipora.scr, whenever the program or its texts change. Its inputs are the README and
# license that src/backends/win32 makes for Windows.
find_program(WIPORA_MAKENSIS makensis REQUIRED)
set(installer_file ${CMAKE_BINARY_DIR}/bin/WiporaSaver-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${installer_file}
  COMMAND ${WIPORA_MAKENSIS} -V2 -NOCD
    -DVERSION=${PROJECT_VERSION}
    -DSCR=$<TARGET_FILE:Wipora>
    -DREADME=${WIPORA_WINDOWS_README}
    -DLICENSE=${WIPORA_WINDOWS_LICENSE}
    -DICON=${CMAKE_SOURCE_DIR}/assets/wipora.ico
    -DOUTFILE=${installer_file}
    ${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.nsi
  DEPENDS Wipora ${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.nsi ${WIPORA_WINDOWS_README} ${WIPORA_WINDOWS_LICENSE}
    ${CMAKE_SOURCE_DIR}/assets/wipora.ico
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${installer_file})
# Where the tests find it.
set_target_properties(installer PROPERTIES WIPORA_OUTPUT ${installer_file})
