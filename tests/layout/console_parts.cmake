# Fails when the console layer's seams are crossed: a file outside src/console
# includes a header of the console other than its two faces
# (console/console.h, console_parts/*.h), or the pure parts include anything
# but each other and the standard library, or link any library.
#   cmake -DSOURCE=<project> -DPARTS_LINKS=<links> -P console_parts.cmake
cmake_minimum_required(VERSION 3.25)
set(console "${SOURCE}/src/console")
set(wrong "")

function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The console's own headers that only the layer itself may see.
file(GLOB_RECURSE own RELATIVE "${console}" "${console}/*.h")
set(internal "")
foreach(header IN LISTS own)
  get_filename_component(name "${header}" NAME)
  if(NOT header MATCHES "^parts/" AND NOT header STREQUAL "console.h")
    list(APPEND internal "${name}")
  endif()
endforeach()

file(GLOB_RECURSE outside
  "${SOURCE}/src/*.h" "${SOURCE}/src/*.cpp" "${SOURCE}/tests/*.h" "${SOURCE}/tests/*.cpp"
  "${SOURCE}/fuzz/*.cpp" "${SOURCE}/tools/*.h" "${SOURCE}/tools/*.cpp" "${SOURCE}/web/*.cpp"
  "${SOURCE}/bench/*.cpp")
foreach(file IN LISTS outside)
  if(file MATCHES "^${console}/")
    continue()
  endif()
  quoted_includes("${file}" lines)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]*)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    get_filename_component(name "${header}" NAME)
    if((header MATCHES "^console/" AND NOT header STREQUAL "console/console.h")
       OR (name IN_LIST internal AND NOT EXISTS "${file}/../${header}"))
      file(RELATIVE_PATH shown "${SOURCE}" "${file}")
      list(APPEND wrong "${shown}: ${header}")
    endif()
  endforeach()
endforeach()

# The parts: standard headers (no ".h") and each other only.
file(GLOB parts "${console}/parts/*.h" "${console}/parts/*.cpp")
foreach(file IN LISTS parts)
  quoted_includes("${file}" lines)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]*)[\">]" found "${line}")
    set(header "${CMAKE_MATCH_1}")
    if(line MATCHES "<" AND NOT header MATCHES "\\.h$")
      continue()
    endif()
    if(line MATCHES "\"" AND NOT header MATCHES "/" AND EXISTS "${console}/parts/${header}")
      continue()
    endif()
    get_filename_component(name "${file}" NAME)
    list(APPEND wrong "parts/${name}: ${header}")
  endforeach()
endforeach()
if(PARTS_LINKS)
  list(APPEND wrong "quoval_console_parts links ${PARTS_LINKS}")
endif()

list(LENGTH parts count)
if(count EQUAL 0)
  message(FATAL_ERROR "no console parts in ${console}/parts")
endif()
if(wrong)
  list(JOIN wrong "\n  " listed)
  message(FATAL_ERROR "The console's seams are crossed:\n  ${listed}")
endif()
