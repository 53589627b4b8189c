# rules_gl_free.cmake -- what decides reaches no GL, GLU or GLUT header
#
# Run by ctest as cmake -P with CXX (the compiler), SOURCES and INCLUDES (the
# rules library's sources and include directories, separated by |). Every
# source must preprocess with those directories alone, and no header it
# reaches may lie in a GL folder; a file that includes <GL/gl.h> must be
# stopped by the fence that stands first in the library's include path.
string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND "-I")
if(NOT sources)
  message(FATAL_ERROR "no rules sources given")
endif()

foreach(source ${sources})
  execute_process(COMMAND ${CXX} -std=c++17 ${includes} -M ${source}
    RESULT_VARIABLE result OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not build as rules code:\n${errors}")
  endif()
  string(REGEX MATCHALL "[^ \\\n]*/GL/[^ \\\n]*" reached "${headers}")
  if(reached)
    message(FATAL_ERROR "${source} reaches GL headers: ${reached}")
  endif()
endforeach()

set(probe ${CMAKE_CURRENT_BINARY_DIR}/rules_gl_probe.cpp)
file(WRITE ${probe} "#include <GL/gl.h>\n")
execute_process(COMMAND ${CXX} -std=c++17 ${includes} -fsyntax-only ${probe}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "a rules source could include <GL/gl.h>: the fence is missing")
endif()
list(LENGTH sources count)
message(STATUS "${count} rules sources, none reaches GL")
