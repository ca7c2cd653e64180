# Runs artgen into a scratch folder and fails unless every picture it draws
# matches the committed one byte for byte, and no committed picture is left
# that it no longer draws.
foreach(var ARTGEN OUT_DIR ASSETS_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckDrift.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${ARTGEN}" "${OUT_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "artgen failed: ${status}")
endif()

file(GLOB drawn RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
file(GLOB committed RELATIVE "${ASSETS_DIR}" "${ASSETS_DIR}/*")
# The list of the pictures lives beside them and is none of them.
list(REMOVE_ITEM committed Pictures.cmake)
list(SORT drawn)
list(SORT committed)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "artgen draws [${drawn}] but assets/ holds [${committed}]")
endif()

set(stale "")
foreach(name IN LISTS drawn)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT_DIR}/${name}" "${ASSETS_DIR}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "assets/ out of date with tools/artgen for: ${stale}\n"
                      "Regenerate: build artgen, run it with the assets folder as argument.")
endif()
list(LENGTH drawn count)
message(STATUS "all ${count} pictures match")
