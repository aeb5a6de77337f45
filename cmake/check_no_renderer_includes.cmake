# Fails when a document-library source or header includes a header of the
# renderer library ("renderer/..."): dependencies run from the renderer
# down to the document library, never back.
# Usage: cmake -DSCAN_DIR=<engine/document> -P check_no_renderer_includes.cmake
file(GLOB_RECURSE files ${SCAN_DIR}/*.h ${SCAN_DIR}/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"renderer/")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " text "${offenders}")
  message(FATAL_ERROR "The document library must not include renderer headers:\n  ${text}")
endif()
