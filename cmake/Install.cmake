# Install.cmake -- where `cmake --install` puts the games, and their Debian package
#
# `cmake --install` (a prefix such as ~/.local or /usr/local):
#   bin/pudwig100m, bin/pudwig1line        launchers: start a game in its data folder
#   libexec/pudwig/                        the two programs themselves
#   share/pudwig/dxf/                      the 20 model files (the games' working directory)
# The Debian package (`cpack -G DEB` in the build folder), in Debian's games layout:
#   /usr/games/                            the launchers
#   /usr/lib/games/pudwig/                 the programs
#   /usr/share/games/pudwig/dxf/           the models
# Both also install the desktop entries, AppStream metainfo, icons, manual pages
# (section 6), the licence and the changelog. Every folder is a cache variable,
# relative to the prefix.
include(GNUInstallDirs)

set(PUDWIG_GAMES pudwig100m pudwig1line)
# Software centres and desktops know each game by this reverse-domain name.
set(PUDWIG_APP_ID_PREFIX invalid.pudwig)

set(PUDWIG_LAUNCHER_DIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
  "cmake --install: folder of the launchers")
set(PUDWIG_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/pudwig CACHE STRING
  "cmake --install: folder of the programs")
set(PUDWIG_DATA_DIR ${CMAKE_INSTALL_DATADIR}/pudwig CACHE STRING
  "cmake --install: the games' working directory, holding dxf/")
set(PUDWIG_DEB_LAUNCHER_DIR games CACHE STRING
  "Debian package: folder of the launchers, below /usr")
set(PUDWIG_DEB_PROGRAM_DIR lib/games/pudwig CACHE STRING
  "Debian package: folder of the programs, below /usr")
set(PUDWIG_DEB_DATA_DIR share/games/pudwig CACHE STRING
  "Debian package: the games' working directory, below /usr")
set(PUDWIG_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pudwig CACHE STRING
  "Folder of the licence and the changelog")
mark_as_advanced(PUDWIG_DEB_LAUNCHER_DIR PUDWIG_DEB_PROGRAM_DIR PUDWIG_DEB_DATA_DIR)

# The changelog as Debian keeps it: compressed, without a name or time stamp.
find_program(PUDWIG_GZIP gzip REQUIRED)
add_custom_command(OUTPUT changelog.gz
  COMMAND ${PUDWIG_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(pudwig_changelog ALL DEPENDS changelog.gz)

# Installs the whole tree into one layout, as one install component.
#   pudwig_install_layout(COMPONENT LAUNCHERS PROGRAMS DATA [EXCLUDE_FROM_ALL])
function(pudwig_install_layout component launcher_dir program_dir data_dir)
  set(only ${ARGN}) # EXCLUDE_FROM_ALL: installed only when asked for by name
  install(TARGETS ${PUDWIG_GAMES} RUNTIME DESTINATION ${program_dir}
    COMPONENT ${component} ${only})
  install(DIRECTORY dxf/ DESTINATION ${data_dir}/dxf COMPONENT ${component} ${only}
    FILES_MATCHING PATTERN "*.dxf")
  install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${PUDWIG_DOC_DIR} COMPONENT ${component} ${only})

  foreach(PUDWIG_GAME ${PUDWIG_GAMES})
    set(id ${PUDWIG_APP_ID_PREFIX}.${PUDWIG_GAME})
    install(FILES packaging/${PUDWIG_GAME}.metainfo.xml
      DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${id}.metainfo.xml
      COMPONENT ${component} ${only})
    foreach(size 48 128 256)
      install(FILES packaging/icons/${PUDWIG_GAME}-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${PUDWIG_GAME}.png COMPONENT ${component} ${only})
    endforeach()
  endforeach()

  # Launchers, desktop entries and manual pages are written when the prefix
  # is known: the one given to `cmake --install --prefix`, or /usr in the
  # package. A folder may be given relative to the prefix or as an absolute path.
  set(code [[
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    set(launcher "@launcher@")
    set(program "@program@")
    set(data "@data@")
    set(share "@share@")
    set(man "@man@")
    foreach(dir launcher program data share man)
      set(${dir}_below_prefix FALSE)
      if(NOT IS_ABSOLUTE "${${dir}}")
        set(${dir} "${prefix}/${${dir}}")
        set(${dir}_below_prefix TRUE)
      endif()
    endforeach()

    # A word of the launcher's shell: in single quotes, a quote inside as '\''.
    function(pudwig_shell_word out text)
      string(REPLACE "'" "'\\''" text "${text}")
      set(${out} "'${text}'" PARENT_SCOPE)
    endfunction()
    # A string value of a desktop entry, with its escapes.
    function(pudwig_entry_string out text)
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REPLACE "\n" "\\n" text "${text}")
      string(REPLACE "\t" "\\t" text "${text}")
      string(REPLACE "\r" "\\r" text "${text}")
      set(${out} "${text}" PARENT_SCOPE)
    endfunction()
    # One argument of a desktop entry's Exec: in double quotes if it holds a
    # reserved character, with " ` $ and \ escaped inside them, and % as %%;
    # then escaped as every string value is.
    function(pudwig_entry_argument out text)
      string(FIND "${text}" "\\" backslash)
      if(text MATCHES "[ \t\n\"'><~|&;$*?#()`]" OR NOT backslash EQUAL -1)
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(REPLACE "`" "\\`" text "${text}")
        string(REPLACE "$" "\\$" text "${text}")
        set(text "\"${text}\"")
      endif()
      string(REPLACE "%" "%%" text "${text}")
      pudwig_entry_string(text "${text}")
      set(${out} "${text}" PARENT_SCOPE)
    endfunction()

    # Text inside a quoted argument of a manual page's macro.
    function(pudwig_roff_text out text)
      string(REPLACE "\\" "\\e" text "${text}")
      string(REPLACE "\"" "\"\"" text "${text}")
      set(${out} "${text}" PARENT_SCOPE)
    endfunction()

    # A launcher finds the programs and the data from its own place while they
    # lie below the prefix with it, so that the tree works wherever it is
    # moved as a whole; a folder given as an absolute path is named as it is.
    foreach(dir program data)
      if(launcher_below_prefix AND ${dir}_below_prefix)
        file(RELATIVE_PATH path "${launcher}" "${${dir}}")
        pudwig_shell_word(word "${path}")
        set(launcher_${dir} "\"$here\"/${word}")
      else()
        pudwig_shell_word(launcher_${dir} "${${dir}}")
      endif()
    endforeach()

    set(PUDWIG_VERSION "@PROJECT_VERSION@")
    foreach(game @PUDWIG_GAMES@)
      set(PUDWIG_GAME ${game})
      set(PUDWIG_LAUNCHER_PROGRAMS "${launcher_program}")
      set(PUDWIG_LAUNCHER_DATA "${launcher_data}")
      set(script "@PROJECT_BINARY_DIR@/launchers-@component@/${game}")
      configure_file("@PROJECT_SOURCE_DIR@/packaging/launcher.in" "${script}" @ONLY)
      file(INSTALL DESTINATION "${launcher}" TYPE PROGRAM FILES "${script}")

      pudwig_roff_text(PUDWIG_MAN_LAUNCHER "${launcher}/${game}")
      pudwig_roff_text(PUDWIG_MAN_PROGRAM "${program}/${game}")
      pudwig_roff_text(PUDWIG_MAN_DATA "${data}")
      pudwig_entry_argument(PUDWIG_EXEC "${launcher}/${game}")
      pudwig_entry_string(PUDWIG_ENTRY_DATA "${data}")
      # The icon theme is searched below /usr and /usr/local only.
      if(share STREQUAL "/usr/share" OR share STREQUAL "/usr/local/share")
        set(PUDWIG_ICON ${game})
      else()
        pudwig_entry_string(PUDWIG_ICON "${share}/icons/hicolor/256x256/apps/${game}.png")
      endif()
      set(entry "$ENV{DESTDIR}${share}/applications/@PUDWIG_APP_ID_PREFIX@.${game}.desktop")
      message(STATUS "Installing: ${entry}")
      configure_file("@PROJECT_SOURCE_DIR@/packaging/${game}.desktop.in" "${entry}" @ONLY)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

      # The game's own sections, then those both pages share.
      set(PUDWIG_OTHER_GAME @PUDWIG_GAMES@)
      list(REMOVE_ITEM PUDWIG_OTHER_GAME ${game})
      file(READ "@PROJECT_SOURCE_DIR@/packaging/${game}.6.in" text)
      file(READ "@PROJECT_SOURCE_DIR@/packaging/pudwig-common.6.in" common)
      string(CONFIGURE "${text}${common}" text @ONLY)
      set(page "@PROJECT_BINARY_DIR@/man-@component@/${game}.6")
      file(WRITE "${page}" "${text}")
      set(page_gz "$ENV{DESTDIR}${man}/man6/${game}.6.gz")
      message(STATUS "Installing: ${page_gz}")
      file(MAKE_DIRECTORY "$ENV{DESTDIR}${man}/man6")
      execute_process(COMMAND "@PUDWIG_GZIP@" -9n -c "${page}"
        OUTPUT_FILE "${page_gz}" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not write ${page_gz}")
      endif()
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${page_gz}")
    endforeach()
  ]])
  set(launcher ${launcher_dir})
  set(program ${program_dir})
  set(data ${data_dir})
  set(share ${CMAKE_INSTALL_DATADIR})
  set(man ${CMAKE_INSTALL_MANDIR})
  string(CONFIGURE "${code}" code @ONLY)
  install(CODE "${code}" COMPONENT ${component} ${only})
endfunction()

pudwig_install_layout(games ${PUDWIG_LAUNCHER_DIR} ${PUDWIG_PROGRAM_DIR} ${PUDWIG_DATA_DIR})
pudwig_install_layout(debian ${PUDWIG_DEB_LAUNCHER_DIR} ${PUDWIG_DEB_PROGRAM_DIR}
  ${PUDWIG_DEB_DATA_DIR} EXCLUDE_FROM_ALL)

# The package's programs lose their symbols and the compiler's .comment and
# .note sections, as Debian strips its own.
set(PUDWIG_STRIP_CODE [[
  foreach(game @PUDWIG_GAMES@)
    set(program "$ENV{DESTDIR}@programs@/${game}")
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
      "${program}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip failed on ${program}")
    endif()
  endforeach()
]])
set(programs "\${CMAKE_INSTALL_PREFIX}/${PUDWIG_DEB_PROGRAM_DIR}")
string(CONFIGURE "${PUDWIG_STRIP_CODE}" PUDWIG_STRIP_CODE @ONLY)
install(CODE "${PUDWIG_STRIP_CODE}" COMPONENT debian EXCLUDE_FROM_ALL)

# The Debian package: the debian component under /usr.
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "PUDWIG packagers <packagers@pudwig.invalid>")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pudwig)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};pudwig;debian;/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "two small 3D arcade games: a 100 m sprint and a one-stroke puzzle")
set(CPACK_PACKAGE_DESCRIPTION
  "pudwig100m is a 100 m sprint: press z and x in turn as fast as you can.
pudwig1line is a one-stroke puzzle: walk every floor tile of a 12 x 12 board
exactly once. Both draw with fixed-function OpenGL through GLUT, and play
with the keyboard or a gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs load SDL themselves when the gamepad starts, so dpkg-shlibdeps
# does not see it: 2.0.12 is the oldest SDL with every function they use.
if(TARGET SDL2::SDL2)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12)")
endif()
include(CPack)
