# Precompiled headers: the heavy common headers (Qt, Qt Widgets, nlohmann json) of cmake/oa_pch.h,
# compiled once per target. ccache caches both the header and the files that use it: it needs
# -fpch-preprocess and the pch_defines,time_macros sloppiness that ./test and ./run set.
# OA_PCH=OFF builds without them (to compare, or for a compiler that cannot).
option(OA_PCH "Precompile the heavy common headers" ON)
function(oa_precompile name)
  if(OA_PCH)
    # Named as <oa_pch.h> on an include path rather than by its absolute path: the generated
    # header then reads the same in every checkout, so a fresh clone in another folder still
    # hits the compiler cache.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<oa_pch.h>>")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -fpch-preprocess)
    endif()
  endif()
endfunction()

# Batches: with OA_UNITY a target's sources are compiled OA_UNITY_BATCH at a time, each batch one
# generated file that includes its sources, so the heavy headers are parsed and their templates
# compiled once a batch rather than once a file (CI's cold build takes half as long). CMake's own
# unity builds name the sources by absolute paths, which would make every batch miss the
# compiler cache in another checkout; these name them relative to the generated file. A source
# that includes its own .moc is compiled alone, for AUTOMOC to find it. Sources of one batch
# share a translation unit: names in their unnamed namespaces must differ.
option(OA_UNITY "Compile each target's sources in batches" OFF)
set(OA_UNITY_BATCH 8 CACHE STRING "Sources in a batch, with OA_UNITY")
function(oa_batch_sources name out)
  set(kept)
  set(batchable)
  foreach(src IN LISTS ARGN)
    set(alone TRUE)
    if(OA_UNITY AND src MATCHES "\\.cpp$")
      file(STRINGS ${src} own_moc REGEX "#include \"[^\"]*\\.moc\"")
      if(NOT own_moc)
        set(alone FALSE)
      endif()
    endif()
    if(alone)
      list(APPEND kept ${src})
    else()
      list(APPEND batchable ${src})
    endif()
  endforeach()
  list(LENGTH batchable count)
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(src IN LISTS batchable)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR}/unity ${src})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR rest "${index} % ${OA_UNITY_BATCH}")
    if(rest EQUAL 0 OR index EQUAL count)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/unity/${name}_${batch}.cpp)
      # Written only when it changes, so that configuring again rebuilds nothing.
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "// Generated: these sources compiled as one.\n${content}")
      list(APPEND kept ${batch_file})
      set(content "")
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# oa_library(NAME DIR <dir> [DEPS ...])
# One static library per folder of the layout; its sources are every .cpp/.h under <dir>, so
# adding a file to a folder needs no edit here.
function(oa_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(name MATCHES "^app_")
    set_property(GLOBAL APPEND PROPERTY OA_APP_LIBRARIES ${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${A_DIR}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # A folder whose first file has not landed yet still links, as an empty interface.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  oa_batch_sources(${name} srcs ${srcs})
  add_library(${name} STATIC ${srcs} ${qrcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  oa_precompile(${name})
endfunction()

# oa_test(NAME DIR <dir> DEPS ... [LONG])
# One test binary per area: every .cpp under tests/<dir>, with the shared test main.
#
# The time-out only names a binary that hangs, so it is a few times what the binary takes on a
# busy machine (every binary of the suite at once on a loaded host): five minutes, or twenty for
# a binary marked LONG, one that reads bodies of tens of megabytes or runs a server process
# through its limits and takes minutes there.
function(oa_test name)
  cmake_parse_arguments(A "LONG" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  oa_batch_sources(${name} srcs ${srcs})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE test_support ${A_DEPS})
  if(OA_UNITY)
    # A fixture in a file's unnamed namespace is seen from the batch as if from a header; each
    # test binary is one program, so that is no concern.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  oa_precompile(${name})
  add_test(NAME ${name} COMMAND ${name})
  # new_delete_type_mismatch: the web engine's own teardown frees an object through a base of
  # another size; every binary that opens a web page would stop on it, not on our code.
  set(timeout 300)
  if(A_LONG)
    set(timeout 1200)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT ${timeout})
endfunction()

# oa_plugin(NAME DIR <dir> [DEPS ...])
# A module the program loads on first use (platform::Plugin): "oa-<name>.so" in the build's
# src/plugins folder, beside the program, and installed under lib/oa-client/plugins. It links the
# heavy libraries the program itself then does not; it must not link the project's static
# libraries, whose state (settings, log, queues) would otherwise exist twice in the process.
function(oa_plugin name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_library(oa-${name} MODULE ${srcs})
  target_include_directories(oa-${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(oa-${name} PRIVATE ${A_DEPS})
  set_target_properties(oa-${name} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/plugins
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS oa-${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/oa-client/plugins)
  oa_precompile(oa-${name})
endfunction()
