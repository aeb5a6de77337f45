# Fails when a source or header under SCAN_DIR includes a header whose path
# starts with PREFIX ("wx/": the engine never includes the toolkit;
# "renderer/": the document library never reaches up into the renderer).
# Usage: cmake -DSCAN_DIR=<dir> -DPREFIX=<prefix> -DWHY=<sentence> -P check_includes.cmake
file(GLOB_RECURSE files ${SCAN_DIR}/*.h ${SCAN_DIR}/*.hpp ${SCAN_DIR}/*.c ${SCAN_DIR}/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${PREFIX}")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " text "${offenders}")
  message(FATAL_ERROR "${WHY}:\n  ${text}")
endif()
