# The user guide, the install layout and the Debian package.
#
# The programs find their run-time files (the Ruffle player, the blank movie, the user guide)
# beside their own executable, with symlinks resolved. So everything lives together in
# lib/lumiframe, and bin/ holds relative links to the programs there.

# The user guide goes beside the programs in the build tree too, where Help Topics opens it.
set(lumiframe_help_source ${CMAKE_SOURCE_DIR}/docs/help/lumiframe.html)
set(lumiframe_help ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/lumiframe.html)
add_custom_command(OUTPUT ${lumiframe_help}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${lumiframe_help_source} ${lumiframe_help}
  DEPENDS ${lumiframe_help_source}
  COMMENT "Copying the user guide beside the programs")
add_custom_target(lumiframe_help ALL DEPENDS ${lumiframe_help})

set(lumiframe_program_dir lib/lumiframe)
set(lumiframe_programs lumiframe-cli)
if(TARGET lumiframe)
  list(APPEND lumiframe_programs lumiframe)
  add_dependencies(lumiframe lumiframe_help)
endif()

# Everything the install copies, built by one target: `cmake --install` builds nothing itself.
add_custom_target(lumiframe_payload)
add_dependencies(lumiframe_payload ${lumiframe_programs} lumiframe_help lumiframe_black_movie)

install(TARGETS ${lumiframe_programs} RUNTIME DESTINATION ${lumiframe_program_dir})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/__black_.swf ${lumiframe_help}
        DESTINATION ${lumiframe_program_dir})
if(TARGET ruffle_player)
  add_dependencies(lumiframe_payload ruffle_player)
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ruffle DESTINATION ${lumiframe_program_dir})
endif()

# The links are made here and installed as links, so they stay relative wherever the prefix is.
set(lumiframe_links_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${lumiframe_links_dir})
foreach(program IN LISTS lumiframe_programs)
  file(CREATE_LINK ../${lumiframe_program_dir}/${program} ${lumiframe_links_dir}/${program}
       SYMBOLIC)
  install(FILES ${lumiframe_links_dir}/${program} DESTINATION bin)
endforeach()

# The desktop entry, the icon and the project file type belong to the desktop program. Debian's
# shared-mime-info, desktop-file-utils and hicolor-icon-theme watch these folders with dpkg
# triggers, so the package needs no scripts of its own to refresh their caches.
if(TARGET lumiframe)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumiframe.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/src/app/shell/icons/lumiframe.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumiframe.xml DESTINATION share/mime/packages)
endif()

# The Debian package: `cpack -G DEB --config <build>/CPackConfig.cmake`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumiframe)
set(CPACK_PACKAGE_VENDOR Quendrel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo slide show maker for SWF movies")
set(CPACK_PACKAGE_DESCRIPTION [[
Lumiframe turns a set of photos into one self-running SWF (Flash 5) slide
show with pan and zoom, captions, narration, background music, transitions
and a navigation bar. Publishing writes the movie together with a web page
that plays it in the bundled Ruffle player.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lumiframe developers <lumiframe@quendrel.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries the programs link come from dpkg-shlibdeps; what they only load or run is named here:
# a font for captions (fontconfig offers the closest installed face for a missing one), xdg-open
# for the browser, and the desktop program's SVG icon plug-in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(lumiframe_runtime_depends fonts-dejavu-core xdg-utils)
if(TARGET lumiframe)
  list(APPEND lumiframe_runtime_depends libqt6svg6)
endif()
list(JOIN lumiframe_runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
