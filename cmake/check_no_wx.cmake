# Fails when any engine source or header includes a wxWidgets header.
# Usage: cmake -DSCAN_DIR=<dir> -P check_no_wx.cmake
file(GLOB_RECURSE files ${SCAN_DIR}/*.h ${SCAN_DIR}/*.hpp ${SCAN_DIR}/*.c ${SCAN_DIR}/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]wx/")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " text "${offenders}")
  message(FATAL_ERROR "The engine must not include wxWidgets headers:\n  ${text}")
endif()
