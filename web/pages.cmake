# The pages (Emscripten): each game's page, the index page, the staged-frame
# test pages and the bare page the benchmark measures the games against.
#
# Emscripten's own GLUT library serves the games' window and callbacks; the
# fixed-function GL the games draw with is our own layer over WebGL 1. Built
# with link-time optimisation, the games' drawing code and the layer are
# inlined into each other: a frame of the sprint is some 40,000 calls from
# the one into the other, and takes about 0.6 x the time it takes without.
set(PUDWIG_WEB_FLAGS -O2 -flto)
# the console's lines are each their own print format, by design
add_compile_options(${PUDWIG_WEB_FLAGS} -Wno-format-security)
add_link_options(${PUDWIG_WEB_FLAGS} -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)

# A page: NAME.html from the template, around the compiled NAME.js, in folder
# DIR below the site ("" for the site itself). Only the site's own pages link
# the manifest and register the service worker; the test and benchmark pages
# below it stay plain pages.
function(web_page target title keys dir)
  if(dir STREQUAL "")
    set(out ${PUDWIG_SITE_DIR})
    set(PAGE_ROOT "")
    set(PAGE_SITE_HEAD "${PUDWIG_SITE_HEAD}")
  else()
    set(out ${PUDWIG_SITE_DIR}/${dir})
    set(PAGE_ROOT "../")
    set(PAGE_SITE_HEAD "")
  endif()
  set(PAGE_TITLE ${title})
  set(PAGE_KEYS ${keys})
  set(PAGE_SCRIPT ${target}.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/page.html.in ${out}/${target}.html @ONLY)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
endfunction()

# The models, preloaded into the page's file system as dxf/ below the working
# directory, where the games look for them.
function(web_preload target)
  file(GLOB models CONFIGURE_DEPENDS ${PUDWIG_ROOT}/dxf/*.dxf)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${PUDWIG_ROOT}/dxf@dxf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${models})
endfunction()

# The site as an installable web app that plays offline: one manifest, its
# icons (the sprint's runner, from its packaged art), the lines each page of
# the site adds to its head, and a service worker that keeps every file of the
# site (sw.js, made after the pages are built: see site_worker.cmake).
set(PUDWIG_THEME_COLOUR "#9a9aff")      # the PUDWIG lettering, as both titles show it
set(PUDWIG_BACKGROUND_COLOUR "#ffffcc") # the sprint's sky: its clear colour (1, 1, 0.8)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/site-head.html.in PUDWIG_SITE_HEAD)
string(CONFIGURE "${PUDWIG_SITE_HEAD}" PUDWIG_SITE_HEAD @ONLY)
string(STRIP "${PUDWIG_SITE_HEAD}" PUDWIG_SITE_HEAD)
set(PAGE_SITE_HEAD "${PUDWIG_SITE_HEAD}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/index.html ${PUDWIG_SITE_DIR}/index.html @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/pudwig.webmanifest.in
  ${PUDWIG_SITE_DIR}/pudwig.webmanifest @ONLY)
foreach(file pudwig-page.js pudwig.css pudwig-offline.js fullscreen.js touch.js hidden.js density.js
  pudwig-records.js pudwig-guide.js)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${file} ${PUDWIG_SITE_DIR}/${file} COPYONLY)
endforeach()
foreach(game pudwig100m pudwig1line)
  configure_file(${PUDWIG_ROOT}/docs/${game}-title.png ${PUDWIG_SITE_DIR}/${game}-title.png COPYONLY)
endforeach()
set(PUDWIG_SITE_ICONS)
foreach(size 192 512)
  pudwig_web_icon(pudwig100m ${size} ${PUDWIG_SITE_DIR}/pudwig-${size}.png)
  pudwig_web_icon(pudwig100m ${size} ${PUDWIG_SITE_DIR}/pudwig-maskable-${size}.png
    ${PUDWIG_BACKGROUND_COLOUR})
  list(APPEND PUDWIG_SITE_ICONS pudwig-${size}.png pudwig-maskable-${size}.png)
endforeach()
# Every file of the site, as the worker keeps it; the games' own come last.
set(PUDWIG_SITE_FILES index.html pudwig.css pudwig-page.js pudwig-offline.js fullscreen.js touch.js
  hidden.js density.js pudwig-records.js pudwig-guide.js pudwig.webmanifest ${PUDWIG_SITE_ICONS}
  pudwig100m-title.png pudwig1line-title.png)

# The bare page: the games' window, a 10 ms timer, clear and swap.
add_executable(bench_floor ${PUDWIG_ROOT}/bench/floor.cpp)
web_page(bench_floor "PUDWIG FLOOR" "ESC ends it." bench)

include(${PUDWIG_ROOT}/cmake/FixedFunction.cmake OPTIONAL RESULT_VARIABLE PUDWIG_WEB_LAYER)
if(NOT PUDWIG_WEB_LAYER)
  message(STATUS "No fixed-function layer (cmake/FixedFunction.cmake): only the bare page is built")
  return()
endif()

# The games' drawing code built again for the layer: web_shared, web_sprint,
# web_puzzle; then the clock and the platform modules (null variants where
# there are any), and each game's main.
pudwig_ffgl_games(web)
list(FILTER PUDWIG_WEB_PLATFORM EXCLUDE REGEX "/platform/console\\.cpp$") # in web_shared
add_library(web_platform STATIC ${PUDWIG_WEB_PLATFORM})
target_include_directories(web_platform PUBLIC ${PUDWIG_ROOT})
pudwig_ffgl_use(web_platform)

set(PUDWIG_SPRINT_KEYS "ENTER starts the count-down. Then press Z and X in turn, as fast as you can. ESC ends the game.")
set(PUDWIG_PUZZLE_KEYS "ENTER: title, stage selection, play. Arrows: choose a stage, then walk; enter every floor tile once. ESC ends the game.")

pudwig_game_icon(pudwig100m sprint raceIcon web_sprint)
pudwig_game_icon(pudwig1line puzzle puzzleIcon web_puzzle)

foreach(game sprint puzzle)
  string(TOUPPER ${game} GAME)
  if(game STREQUAL sprint)
    set(page pudwig100m)
    set(title "PUDWIG 100M")
  else()
    set(page pudwig1line)
    set(title "PUDWIG 1LINE")
  endif()

  # The game's page, with its touch controls, held while hidden and drawn at the
  # screen's density, and what its help line and records read of the game.
  add_executable(${page} ${PUDWIG_ROOT}/${game}/main.cpp touch.cpp page.cpp ${game}_state.cpp)
  pudwig_ffgl_use(${page})
  target_link_libraries(${page} PRIVATE web_${game} web_platform)
  web_preload(${page})
  set(PAGE_CONTROLS ${game})
  web_page(${page} "${title}" "${PUDWIG_${GAME}_KEYS}" "")
  set(PAGE_CONTROLS "")

  list(APPEND PUDWIG_SITE_FILES ${page}.html ${page}.js ${page}.wasm ${page}.data)

  # Its staged frames, for the browser tests and the benchmark.
  add_executable(stage_${game} stage_main.cpp ${PUDWIG_ROOT}/tests/support/stage.cpp)
  target_compile_definitions(stage_${game} PRIVATE STAGE_${GAME})
  pudwig_ffgl_use(stage_${game})
  target_link_libraries(stage_${game} PRIVATE web_sprint web_puzzle web_platform)
  target_link_options(stage_${game} PRIVATE -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    "SHELL:--preload-file ${PUDWIG_ROOT}/tests/e2e/solutions.txt@solutions.txt")
  web_preload(stage_${game})
  web_page(stage_${game} "${title}: staged frames" "Staged frames for the browser tests." test)
endforeach()

# The layer benchmark (bench/layer.cpp) for node, whose V8 runs WebAssembly as
# Chromium does: each game's heaviest frame through the layer onto a null
# device, the games and the layer built as the pages build them. Not part of
# the site, and built only when asked for (bench_layer_web); run from the
# source folder, as bench/layer.cpp says.
foreach(game sprint puzzle)
  string(TOUPPER ${game} GAME)
  add_executable(bench_layer_${game}_web EXCLUDE_FROM_ALL ${PUDWIG_ROOT}/bench/layer.cpp
    ${PUDWIG_ROOT}/tests/support/stage.cpp)
  target_compile_definitions(bench_layer_${game}_web PRIVATE BENCH_${GAME})
  pudwig_ffgl_use(bench_layer_${game}_web)
  target_link_libraries(bench_layer_${game}_web PRIVATE web_sprint web_puzzle web_platform)
  target_link_options(bench_layer_${game}_web PRIVATE -sENVIRONMENT=node -sNODERAWFS=1)
  set_target_properties(bench_layer_${game}_web PROPERTIES OUTPUT_NAME layer_${game}
    RUNTIME_OUTPUT_DIRECTORY ${PUDWIG_SITE_DIR}/bench)
endforeach()
add_custom_target(bench_layer_web DEPENDS bench_layer_sprint_web bench_layer_puzzle_web)

# The service worker, named after the version, with a digest of every file it
# keeps, so that any new build of the site is a new worker. The games' own
# compiled files come with their targets.
set(site_paths ${PUDWIG_SITE_FILES})
list(FILTER site_paths EXCLUDE REGEX "^pudwig(100m|1line)\\.(js|wasm|data)$")
list(TRANSFORM site_paths PREPEND ${PUDWIG_SITE_DIR}/)
add_custom_command(OUTPUT ${PUDWIG_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PUDWIG_VERSION} -DSITE=${PUDWIG_SITE_DIR}
    "-DFILES=${PUDWIG_SITE_FILES}" -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/sw.js.in
    -P ${CMAKE_CURRENT_SOURCE_DIR}/site_worker.cmake
  DEPENDS ${site_paths} pudwig100m pudwig1line ${CMAKE_CURRENT_SOURCE_DIR}/sw.js.in
    ${CMAKE_CURRENT_SOURCE_DIR}/site_worker.cmake
  COMMENT "Making the service worker sw.js for the site's ${PUDWIG_VERSION}" VERBATIM)
add_custom_target(pudwig_site ALL DEPENDS ${PUDWIG_SITE_DIR}/sw.js)
