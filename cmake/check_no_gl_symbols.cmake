# Fails when a static library calls into OpenGL, GLEW, GLX, EGL or SDL: the
# document library must link without any of them.
# Usage: cmake -DNM=<nm> -DLIBRARY=<archive> -P check_no_gl_symbols.cmake
execute_process(COMMAND ${NM} -u --format=posix ${LIBRARY}
  OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not list the undefined symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "(^|\n)(gl[A-Z]|__glew|glew|glX|egl[A-Z]|SDL_)[A-Za-z0-9_]*" hits "${undefined}")
if(hits)
  list(REMOVE_DUPLICATES hits)
  string(REPLACE "\n" "" hits "${hits}")
  string(REPLACE ";" "\n  " text "${hits}")
  message(FATAL_ERROR "${LIBRARY} must not call GL or SDL; it calls:\n  ${text}")
endif()
