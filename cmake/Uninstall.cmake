# Removes what `cmake --install` put in place (under DESTDIR, when it is set), for the uninstall
# target: cmake -DBUILD_DIR=... -P Uninstall.cmake. It installs once more into a scratch folder
# to learn the paths, rather than trust an install manifest that any later install (CPack's, a
# test's) rewrites. Folders are shared with other programs and stay, but for those of our own
# name left empty.
set(scratch "${BUILD_DIR}/uninstall-scratch")
file(REMOVE_RECURSE "${scratch}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${scratch} ${CMAKE_COMMAND} --install "${BUILD_DIR}"
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not learn what the install puts where")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${scratch}" "${scratch}/*")
file(REMOVE_RECURSE "${scratch}")
foreach(path IN LISTS installed)
  set(file "$ENV{DESTDIR}/${path}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
  cmake_path(GET file PARENT_PATH folder)
  cmake_path(GET folder FILENAME name)
  file(GLOB left "${folder}/*")
  if(name STREQUAL "wipora" AND IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing: ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
