# The desktop twins of the staged-frame pages: the same staging drawn through
# freeglut and the desktop's OpenGL (Mesa), read back into PPM files.
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLUT REQUIRED)

add_library(web_native_game_common STATIC ${PUDWIG_WEB_SHARED} ${PUDWIG_WEB_PLATFORM})
target_include_directories(web_native_game_common PUBLIC ${PUDWIG_ROOT} ${OPENGL_INCLUDE_DIR})

foreach(game sprint puzzle)
  string(TOUPPER ${game} GAME)
  add_executable(stage_${game} stage.cpp stage_main.cpp ${PUDWIG_WEB_${GAME}})
  target_compile_definitions(stage_${game} PRIVATE STAGE_${GAME})
  target_link_libraries(stage_${game} PRIVATE web_native_game_common
    OpenGL::GL OpenGL::GLU GLUT::GLUT)
endforeach()
pudwig_game_icon(pudwig100m sprint raceIcon stage_sprint)
pudwig_game_icon(pudwig1line puzzle puzzleIcon stage_puzzle)
