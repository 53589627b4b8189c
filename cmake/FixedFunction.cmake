# FixedFunction.cmake -- the games drawn through our own fixed-function layer
# over OpenGL ES 2 (natively, through EGL) or WebGL 1 (under Emscripten).
#
# Targets:
#   pudwig_ffgl       the layer with its ES 2 / WebGL device
#   pudwig_ffgl_core  the layer without a device (tests link a recording one)
#   pudwig_ffgl_egl   native only: an off-screen ES 2 context through EGL
# Functions:
#   pudwig_ffgl_use(target)   compiles target's sources with ffgl/ffgl_names.h
#                             included ahead, so their GL calls reach the layer,
#                             and links the layer
#   pudwig_ffgl_games(prefix) builds the games' drawing code again for the layer:
#                             ${prefix}_shared, ${prefix}_sprint, ${prefix}_puzzle,
#                             the same folders as the desktop libraries (main.cpp
#                             aside), each game library linking the shared one
get_filename_component(PUDWIG_FFGL_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(PUDWIG_FFGL_NAMES ${PUDWIG_FFGL_ROOT}/ffgl/ffgl_names.h)

if(NOT TARGET pudwig_ffgl)
  set(ffgl_core_sources)
  foreach(job state immediate batch lists lighting sphere math)
    list(APPEND ffgl_core_sources ${PUDWIG_FFGL_ROOT}/ffgl/ffgl_${job}.cpp)
  endforeach()

  add_library(pudwig_ffgl_core STATIC ${ffgl_core_sources})
  target_include_directories(pudwig_ffgl_core PUBLIC ${PUDWIG_FFGL_ROOT})

  add_library(pudwig_ffgl STATIC ${ffgl_core_sources} ${PUDWIG_FFGL_ROOT}/ffgl/ffgl_device.cpp)
  target_include_directories(pudwig_ffgl PUBLIC ${PUDWIG_FFGL_ROOT})
  if(NOT EMSCRIPTEN)
    find_library(PUDWIG_GLESV2_LIBRARY GLESv2 REQUIRED)
    find_library(PUDWIG_EGL_LIBRARY EGL REQUIRED)
    target_link_libraries(pudwig_ffgl PUBLIC ${PUDWIG_GLESV2_LIBRARY})

    add_library(pudwig_ffgl_egl STATIC ${PUDWIG_FFGL_ROOT}/ffgl/ffgl_egl.cpp)
    target_include_directories(pudwig_ffgl_egl PUBLIC ${PUDWIG_FFGL_ROOT})
    target_link_libraries(pudwig_ffgl_egl PUBLIC ${PUDWIG_EGL_LIBRARY})
  endif()
endif()

function(pudwig_ffgl_use target)
  target_compile_options(${target} PRIVATE "SHELL:-include ${PUDWIG_FFGL_NAMES}")
  target_link_libraries(${target} PUBLIC pudwig_ffgl)
endfunction()

# The game code is built again from the very sources of the desktop's game
# libraries (or, where there are none, from the same folders); what the
# GL-free rules library holds is left to it, and it is linked.
function(pudwig_ffgl_games prefix)
  set(root ${PUDWIG_FFGL_ROOT})
  if(TARGET pudwig_shared AND TARGET pudwig_sprint AND TARGET pudwig_puzzle)
    foreach(part shared sprint puzzle)
      get_target_property(${part} pudwig_${part} SOURCES)
      list(TRANSFORM ${part} PREPEND ${root}/ REGEX "^[^/]")
    endforeach()
  else()
    file(GLOB shared CONFIGURE_DEPENDS ${root}/model/*.cpp ${root}/draw/*.cpp ${root}/shell/*.cpp)
    list(APPEND shared ${root}/platform/console.cpp)
    file(GLOB sprint CONFIGURE_DEPENDS ${root}/sprint/*.cpp)
    file(GLOB puzzle CONFIGURE_DEPENDS ${root}/puzzle/*.cpp)
    list(REMOVE_ITEM sprint ${root}/sprint/main.cpp)
    list(REMOVE_ITEM puzzle ${root}/puzzle/main.cpp)
  endif()
  set(rules "")
  if(TARGET pudwig_rules)
    set(rules pudwig_rules)
    get_target_property(rules_sources pudwig_rules SOURCES)
    get_target_property(rules_dir pudwig_rules SOURCE_DIR)
    foreach(source ${rules_sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${rules_dir})
      list(REMOVE_ITEM shared ${source})
      list(REMOVE_ITEM sprint ${source})
      list(REMOVE_ITEM puzzle ${source})
    endforeach()
  endif()

  add_library(${prefix}_shared STATIC ${shared})
  target_include_directories(${prefix}_shared PUBLIC ${root})
  pudwig_ffgl_use(${prefix}_shared)
  if(rules)
    target_link_libraries(${prefix}_shared PUBLIC ${rules})
  endif()
  foreach(game sprint puzzle)
    add_library(${prefix}_${game} STATIC ${${game}})
    pudwig_ffgl_use(${prefix}_${game})
    target_link_libraries(${prefix}_${game} PUBLIC ${prefix}_shared)
  endforeach()
endfunction()
