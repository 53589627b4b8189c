# The desktop twins of the staged-frame pages: the same staging drawn through
# freeglut and the desktop's OpenGL (Mesa), read back into PPM files.
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLUT REQUIRED)

# Both games: the staging kit knows the phases of each.
add_library(web_native_games STATIC ${PUDWIG_WEB_SHARED} ${PUDWIG_WEB_PLATFORM}
  ${PUDWIG_WEB_SPRINT} ${PUDWIG_WEB_PUZZLE} ${PUDWIG_ROOT}/tests/support/stage.cpp)
target_include_directories(web_native_games PUBLIC ${PUDWIG_ROOT} ${OPENGL_INCLUDE_DIR})
target_link_libraries(web_native_games PUBLIC OpenGL::GL OpenGL::GLU GLUT::GLUT)
pudwig_game_icon(pudwig100m sprint raceIcon web_native_games)
pudwig_game_icon(pudwig1line puzzle puzzleIcon web_native_games)

foreach(game sprint puzzle)
  string(TOUPPER ${game} GAME)
  add_executable(stage_${game} stage_main.cpp)
  target_compile_definitions(stage_${game} PRIVATE STAGE_${GAME})
  target_link_libraries(stage_${game} PRIVATE web_native_games)
endforeach()
