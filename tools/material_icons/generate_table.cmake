# Writes the Material icon name table (a sorted constexpr array of name and code point) from the icon font
# package's scss map. Run as: cmake -DSCSS=<_variables.scss> -DOUT=<header> -P generate_table.cmake
if(NOT EXISTS "${SCSS}")
  message(FATAL_ERROR "Material icon names not found at ${SCSS}: run scripts/setup "
                      "(Debian package fonts-material-design-icons-iconfont)")
endif()
file(STRINGS "${SCSS}" lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
set(entries "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "\\1;\\2" pair "${line}")
  list(GET pair 0 name)
  list(GET pair 1 code)
  list(APPEND entries "${name} ${code}")  # a blank sorts before any name character
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries COMPARE STRING)
list(LENGTH entries count)
if(count LESS 1000)
  message(FATAL_ERROR "Only ${count} Material icon names read from ${SCSS}")
endif()
set(body "")
foreach(entry IN LISTS entries)
  string(REPLACE " " ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 code)
  string(APPEND body "    {\"${name}\", 0x${code}},\n")
endforeach()
string(CONCAT text
  "// Generated from ${SCSS}; do not edit.\n#pragma once\n\n#include <string_view>\n\n"
  "namespace korvel::core::material_icon_table {\n\nstruct Entry {\n    std::string_view name;\n"
  "    char16_t codepoint;\n};\n\n// Sorted by name.\ninline constexpr Entry kEntries[] = {\n"
  "${body}};\n\n} // namespace korvel::core::material_icon_table\n")
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
