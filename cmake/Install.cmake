# Install.cmake -- where `cmake --install` puts the games, and their Debian package
#
#   bin/pudwig100m, bin/pudwig1line        launchers: start a game in its data folder
#   libexec/pudwig/                        the two programs themselves
#   share/pudwig/dxf/                      the 20 model files (the games' working directory)
#   share/applications/, share/icons/      desktop entries and icons
#
# `cpack -G DEB` in the build folder makes the package; dpkg-shlibdeps works out
# its dependencies from the programs.
include(GNUInstallDirs)

set(PUDWIG_GAMES pudwig100m pudwig1line)
set(PUDWIG_DATA_DIR ${CMAKE_INSTALL_DATADIR}/pudwig)         # holds dxf/
set(PUDWIG_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pudwig)   # out of the way of the launchers

install(TARGETS ${PUDWIG_GAMES} RUNTIME DESTINATION ${PUDWIG_PROGRAM_DIR})
install(DIRECTORY dxf/ DESTINATION ${PUDWIG_DATA_DIR}/dxf FILES_MATCHING PATTERN "*.dxf")

# A launcher finds the data and the program from its own place, so the installed
# tree works under any prefix and wherever it is moved.
file(RELATIVE_PATH PUDWIG_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/pudwig)
file(RELATIVE_PATH PUDWIG_BIN_TO_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/pudwig)
foreach(PUDWIG_GAME ${PUDWIG_GAMES})
  configure_file(packaging/launcher.in launchers/${PUDWIG_GAME} @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launchers/${PUDWIG_GAME}
    DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(size 48 128 256)
    install(FILES packaging/icons/${PUDWIG_GAME}-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${PUDWIG_GAME}.png)
  endforeach()
endforeach()

# A desktop entry needs absolute paths, so it is written when the prefix is
# known: the one given to `cmake --install --prefix`, or /usr in the package.
set(PUDWIG_DESKTOP_CODE [[
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(bin "@CMAKE_INSTALL_BINDIR@")
  set(share "@CMAKE_INSTALL_DATADIR@")
  if(NOT IS_ABSOLUTE "${bin}")
    set(bin "${prefix}/${bin}")
  endif()
  if(NOT IS_ABSOLUTE "${share}")
    set(share "${prefix}/${share}")
  endif()
  foreach(game @PUDWIG_GAMES@)
    set(PUDWIG_EXEC "${bin}/${game}")
    if(PUDWIG_EXEC MATCHES " ")
      set(PUDWIG_EXEC "\"${PUDWIG_EXEC}\"")
    endif()
    set(PUDWIG_DATA "${share}/pudwig")
    # The icon theme is searched below /usr and /usr/local only.
    if(share STREQUAL "/usr/share" OR share STREQUAL "/usr/local/share")
      set(PUDWIG_ICON ${game})
    else()
      set(PUDWIG_ICON "${share}/icons/hicolor/256x256/apps/${game}.png")
    endif()
    set(entry "$ENV{DESTDIR}${share}/applications/${game}.desktop")
    message(STATUS "Installing: ${entry}")
    configure_file("@PROJECT_SOURCE_DIR@/packaging/${game}.desktop.in" "${entry}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
  endforeach()
]])
string(CONFIGURE "${PUDWIG_DESKTOP_CODE}" PUDWIG_DESKTOP_CODE @ONLY)
install(CODE "${PUDWIG_DESKTOP_CODE}")

# The Debian package: the same tree under /usr.
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "PUDWIG packagers <packagers@pudwig.invalid>")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pudwig)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "two small 3D arcade games: a 100 m sprint and a one-stroke puzzle")
set(CPACK_PACKAGE_DESCRIPTION
  "pudwig100m is a 100 m sprint: press z and x in turn as fast as you can.
pudwig1line is a one-stroke puzzle: walk every floor tile of a 12 x 12 board
exactly once. Both draw with fixed-function OpenGL through GLUT.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
