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

# KORVEL_SANITIZE=address (AddressSanitizer with UndefinedBehaviorSanitizer) or thread (ThreadSanitizer):
# every target of the project compiled and linked with it; scripts/test --sanitize builds in a folder of its own.
set(KORVEL_SANITIZE "" CACHE STRING "address or thread: build with that sanitizer")
if(KORVEL_SANITIZE STREQUAL "address")
  # g++ 12 turns the null checks into parts of constant expressions and then refuses them (the icon table's
  # consteval look-ups); a null dereference still ends the program under AddressSanitizer.
  set(KORVEL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize=null,nonnull-attribute,returns-nonnull-attribute
                            -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(KORVEL_SANITIZE STREQUAL "thread")
  set(KORVEL_SANITIZE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT KORVEL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KORVEL_SANITIZE must be address or thread, not ${KORVEL_SANITIZE}")
endif()
if(KORVEL_SANITIZE_FLAGS)
  add_compile_options(${KORVEL_SANITIZE_FLAGS})
  add_link_options(${KORVEL_SANITIZE_FLAGS})
endif()

# korvel_sanitizer_sources(<program>): what a program of a sanitizer build needs besides its own code.
function(korvel_sanitizer_sources target)
  if(KORVEL_SANITIZE STREQUAL "thread")
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/thread_sanitizer_clone.cpp)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()
