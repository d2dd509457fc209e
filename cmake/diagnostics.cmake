# Every compile and link goes through scripts/keep-diagnostics, which keeps what the command
# printed beside its output file, so that scripts/build-checked can fail a build on a warning
# that stands in a unit this build did not compile again. The compiler cache comes after it.
find_program(CCACHE_PROGRAM ccache)
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/../scripts/keep-diagnostics)
  if(CCACHE_PROGRAM)
    list(APPEND CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  endif()
endif()
if(NOT CMAKE_CXX_LINKER_LAUNCHER)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/../scripts/keep-diagnostics)
endif()
