# What `cmake --install` and the Debian package put where: the programs, the
# data folder (found by the programs relative to their own folder, so any
# prefix works), the desktop entry, the icon, the MIME types and the manual
# pages. Included last, once every program target exists.

# Programs installed into bin/ when this build makes them: one line each.
set(VANTREL_PROGRAMS
  vantrel
  vantrel-cli
  vantrel-cli-render
)
foreach(program IN LISTS VANTREL_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()

# The same place as Engine_DataFolderFor's PREFIX/share/vantrel/data.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/vantrel/data)

# Manual pages, compressed as Debian keeps them.
set(VANTREL_MAN_PAGES ${CMAKE_SOURCE_DIR}/tools/cli/vantrel-cli.1)
if(TARGET vantrel)
  list(APPEND VANTREL_MAN_PAGES ${CMAKE_SOURCE_DIR}/editor/res/vantrel.1)
endif()
foreach(page IN LISTS VANTREL_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${page} > ${CMAKE_BINARY_DIR}/man/${name}.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND VANTREL_MAN_FILES ${CMAKE_BINARY_DIR}/man/${name}.gz)
endforeach()
add_custom_target(vantrel_man ALL DEPENDS ${VANTREL_MAN_FILES})
install(FILES ${VANTREL_MAN_FILES} DESTINATION share/man/man1)

# The desktop: menu entry, icon in every rendered size, material file types.
if(TARGET vantrel)
  install(FILES ${CMAKE_SOURCE_DIR}/editor/res/vantrel.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/editor/res/vantrel-mime.xml
          DESTINATION share/mime/packages RENAME vantrel.xml)
  install(DIRECTORY ${VANTREL_ICON_DIR}/ DESTINATION share/icons/hicolor)
endif()

# The Debian package (`make package`): the same files under /usr, with the
# shared libraries the programs link found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the material files of a small OpenGL engine")
set(CPACK_PACKAGE_DESCRIPTION "Vantrel opens .lshader and .shader material files, edits their \
shaders and stages in docked pages, draws the selected shader live on a preview shape and saves \
.lshader files. vantrel-cli checks, lists, dumps and converts material files without a display.")
set(CPACK_PACKAGE_CONTACT "Vantrel developers <vantrel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL driver is loaded at run time, not linked: Mesa's drivers serve any
# machine without a vendor driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
