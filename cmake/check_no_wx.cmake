# Fails when any source or header under SCAN_DIR includes a wxWidgets header.
# Usage: cmake -DSCAN_DIR=<dir> -P check_no_wx.cmake
set(PREFIX wx/)
set(WHY "The engine must not include wxWidgets headers")
include(${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)
