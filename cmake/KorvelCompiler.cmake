# Warnings, ccache and the precompiled Qt headers shared by every target of the project.

find_program(KORVEL_CCACHE ccache)
if(KORVEL_CCACHE)
  # Precompiled headers need these relaxations or ccache never hits; the base folder lets a second
  # checkout of the tree (a CI clone, a work tree) reuse the objects of the first.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${KORVEL_CCACHE})
endif()

add_library(korvel_warnings INTERFACE)
target_compile_options(korvel_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(KORVEL_WERROR)
  target_compile_options(korvel_warnings INTERFACE -Werror)
endif()
