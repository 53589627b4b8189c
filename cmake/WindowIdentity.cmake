# WindowIdentity.cmake -- the window's WM_CLASS and icon: set through Xlib where
# there is X11, and by a version that does nothing elsewhere
#
#   pudwig_window_identity        linked into the programs and the real-GL tests
#   pudwig_window_identity_null   the version without X11, for the unit tests
# Both are object libraries, so a program gets the one it names wherever the
# games' libraries that call it stand in its link line.
if(EMSCRIPTEN)
  set(PUDWIG_X11_DEFAULT OFF)
else()
  set(PUDWIG_X11_DEFAULT ON)
endif()
option(PUDWIG_X11 "Name the window and give it its icon through Xlib" ${PUDWIG_X11_DEFAULT})

add_library(pudwig_window_identity_null OBJECT platform/window_identity_null.cpp)
target_include_directories(pudwig_window_identity_null PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

if(PUDWIG_X11)
  find_package(X11 REQUIRED)
  add_library(pudwig_window_identity OBJECT platform/window_identity.cpp)
  target_include_directories(pudwig_window_identity PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(pudwig_window_identity PUBLIC X11::X11 OpenGL::GL)
else()
  add_library(pudwig_window_identity ALIAS pudwig_window_identity_null)
endif()
target_link_libraries(pudwig100m PRIVATE pudwig_window_identity)
target_link_libraries(pudwig1line PRIVATE pudwig_window_identity)

# Each game's 48 x 48 icon becomes a C array at build time, so the programs
# read no file for it at run time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(entry "pudwig100m;sprint;raceIcon" "pudwig1line;puzzle;puzzleIcon")
  list(GET entry 0 game)
  list(GET entry 1 folder)
  list(GET entry 2 symbol)
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/${game}-48.png)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${game}_icon.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tools/icon_source.py
      ${icon} ${source} ${symbol} ${folder}/usage.h
    DEPENDS ${icon} ${CMAKE_CURRENT_SOURCE_DIR}/tools/icon_source.py
    COMMENT "Making ${game}'s window icon from ${game}-48.png" VERBATIM)
  target_sources(pudwig_${folder} PRIVATE ${source})
endforeach()
