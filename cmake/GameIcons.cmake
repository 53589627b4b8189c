# GameIcons.cmake -- each game's 48 x 48 window icon as a C array, made at build
# time from its packaged icon, so the programs read no file for it at run time;
# and the web app's icons, made from the same art by the same tool
#
#   pudwig_game_icon(<program> <folder> <symbol> <target>)
#     adds the array <symbol> (declared in <folder>/usage.h) to <target>'s sources
#   pudwig_web_icon(<program> <size> <file> [<background>])
#     makes the PNG <file> from <program>'s 256 px icon at <size> x <size>; with a
#     background colour (#rrggbb), a maskable one
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(PUDWIG_ICON_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

function(pudwig_game_icon game folder symbol target)
  set(icon ${PUDWIG_ICON_ROOT}/packaging/icons/${game}-48.png)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/generated/${game}_icon.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND Python3::Interpreter ${PUDWIG_ICON_ROOT}/tools/icon_source.py
      ${icon} ${source} ${symbol} ${folder}/usage.h
    DEPENDS ${icon} ${PUDWIG_ICON_ROOT}/tools/icon_source.py
    COMMENT "Making ${game}'s window icon from ${game}-48.png" VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()

function(pudwig_web_icon game size file)
  set(icon ${PUDWIG_ICON_ROOT}/packaging/icons/${game}-256.png)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${file}
    COMMAND Python3::Interpreter ${PUDWIG_ICON_ROOT}/tools/icon_source.py --png
      ${icon} ${file} ${size} ${ARGN}
    DEPENDS ${icon} ${PUDWIG_ICON_ROOT}/tools/icon_source.py
    COMMENT "Making the web icon ${name} from ${game}-256.png" VERBATIM)
endfunction()
