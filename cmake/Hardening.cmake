# Hardening.cmake -- the compiler and linker flags Debian builds its packages with
#
# With PUDWIG_HARDEN (on by default where dpkg-buildflags exists) every target
# is built with the flags `dpkg-buildflags` gives with all hardening on: stack
# protector, fortified string functions, format checks, read-only relocations
# and immediate binding. They go in front of the build type's own flags, so a
# Release build keeps its -O3. PUDWIG_WERROR makes every warning an error.
find_program(PUDWIG_DPKG_BUILDFLAGS dpkg-buildflags)
set(PUDWIG_HARDEN_DEFAULT OFF)
if(PUDWIG_DPKG_BUILDFLAGS AND NOT PUDWIG_SANITIZE)
  set(PUDWIG_HARDEN_DEFAULT ON)
endif()
option(PUDWIG_HARDEN "Build with dpkg-buildflags' flags, all hardening on" ${PUDWIG_HARDEN_DEFAULT})
option(PUDWIG_WERROR "Treat every compiler warning as an error" OFF)

# One set of flags from dpkg-buildflags, run in the source folder so that the
# file-prefix map it adds makes the source paths in the programs relative.
function(pudwig_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${PUDWIG_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed; configure with -DPUDWIG_HARDEN=OFF")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

if(PUDWIG_HARDEN)
  if(NOT PUDWIG_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "PUDWIG_HARDEN needs dpkg-buildflags (Debian: dpkg-dev)")
  endif()
  pudwig_buildflags(CPPFLAGS cppflags)
  pudwig_buildflags(CFLAGS cflags)
  pudwig_buildflags(CXXFLAGS cxxflags)
  pudwig_buildflags(LDFLAGS ldflags)
  string(PREPEND CMAKE_C_FLAGS "${cppflags} ${cflags} ")
  string(PREPEND CMAKE_CXX_FLAGS "${cppflags} ${cxxflags} ")
  string(PREPEND CMAKE_EXE_LINKER_FLAGS "${ldflags} ")
  string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${ldflags} ")
  message(STATUS "Hardened with dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")
endif()
if(PUDWIG_WERROR)
  add_compile_options(-Werror)
endif()
