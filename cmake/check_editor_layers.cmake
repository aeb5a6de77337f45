# Fails when a file under the editor's src/ folder includes a header of a
# folder it must not reach. The folders are ranked; a file may include headers
# of its own folder and of folders ranked below its own. The views' folders
# share a rank and do not include each other, nor do the two platform ones.
#   app 7 > shell 6 > views/* 5 > widgets 4 > doc 3 > platform/* 2 > common 1
# Usage: cmake -DSCAN_DIR=<editor/src> -P check_editor_layers.cmake
set(ranks app 7 shell 6 views 5 widgets 4 doc 3 platform 2 common 1)

# The folder a path (relative to src/) lives in: "views/tree", "shell", ...
function(editor_folder path out_folder out_rank)
  string(REGEX MATCH "^[a-z]+" top "${path}")
  set(folder "${top}")
  if(top STREQUAL "views" OR top STREQUAL "platform")
    string(REGEX MATCH "^[a-z]+/[a-z]+" folder "${path}")
  endif()
  list(FIND ranks "${top}" index)
  set(rank 0)
  if(index GREATER -1)
    math(EXPR next "${index} + 1")
    list(GET ranks ${next} rank)
  endif()
  set(${out_folder} "${folder}" PARENT_SCOPE)
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SCAN_DIR} ${SCAN_DIR}/*.h ${SCAN_DIR}/*.cpp)
set(offenders "")
foreach(file IN LISTS files)
  editor_folder("${file}" folder rank)
  if(rank EQUAL 0)
    list(APPEND offenders "${file}: not in a known folder")
    continue()
  endif()
  file(STRINGS ${SCAN_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(NOT EXISTS ${SCAN_DIR}/${header})
      continue()  # an engine header ("document/...", "renderer/...")
    endif()
    editor_folder("${header}" to to_rank)
    if(to STREQUAL folder)
      continue()
    endif()
    if(NOT to_rank LESS rank)
      list(APPEND offenders "${file} includes ${header}")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " text "${offenders}")
  message(FATAL_ERROR "Editor folders include only their own and lower folders "
                      "(app > shell > views > widgets > doc > platform > common):\n  ${text}")
endif()
