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

include(${CMAKE_CURRENT_LIST_DIR}/GameIcons.cmake)
pudwig_game_icon(pudwig100m sprint raceIcon pudwig_sprint)
pudwig_game_icon(pudwig1line puzzle puzzleIcon pudwig_puzzle)
