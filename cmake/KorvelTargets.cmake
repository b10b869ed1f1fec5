# Helpers that keep the per-folder CMakeLists short: each layer is a static library of every source
# under its folder, each test folder one test program.

set(KORVEL_PCH_HEADERS <QtCore/QString> <QtCore/QDateTime> <QtCore/QObject> <QtCore/QList> <nlohmann/json.hpp>
    <string> <vector> <optional> <memory> <functional>)

# korvel_add_layer(<target> <folder> [DEPS ...]): a static library of every .cpp below <folder>.
function(korvel_add_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE korvel_warnings)
  target_precompile_headers(${target} PRIVATE ${KORVEL_PCH_HEADERS})
endfunction()

# korvel_add_test_program(<name> [SHARDS n] [DEPS ...] [ENV ...]): one test program from every .cpp in this folder
# (recursively), registered with ctest as one test, or with SHARDS as n tests <name>.1ofn ... <name>.nofn that
# each run every n-th of its cases (gtest's sharding), so a long program spreads over the cores. Each shard is
# a process of its own, with its own stand-in on free loopback ports; together they run every case once. A shard
# is a fraction of its program, so a hung one is stopped sooner than a whole program would be.
function(korvel_add_test_program name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  korvel_sanitizer_sources(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} korvel_test_support korvel_warnings)
  target_precompile_headers(${name} PRIVATE ${KORVEL_PCH_HEADERS} <gtest/gtest.h>)
  set(environment
      "QT_QPA_PLATFORM=offscreen;TZ=America/Mexico_City;LANG=C.UTF-8;KORVEL_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORVEL_BIN_DIR=${KORVEL_BIN_DIR};${ARG_ENV}")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 1500)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(shard ${name}.${number}of${ARG_SHARDS})
    add_test(NAME ${shard} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${shard} PROPERTIES
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600)
  endforeach()
endfunction()
