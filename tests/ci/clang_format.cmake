# clang-format with the committed .clang-format finds nothing to change in any
# C++ file of the project: the files git knows, or without git the source
# folders' files.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE=<source folder> -P clang_format.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND git ls-files -- "*.cpp" "*.h"
  WORKING_DIRECTORY "${SOURCE}"
  OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0 AND listed)
  string(STRIP "${listed}" listed)
  string(REPLACE "\n" ";" files "${listed}")
else()
  set(files)
  foreach(folder bench fuzz src tests tools web)
    file(GLOB_RECURSE found RELATIVE "${SOURCE}" "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
    list(FILTER found EXCLUDE REGEX "/node_modules/")
    list(APPEND files ${found})
  endforeach()
endif()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ file found in ${SOURCE}")
endif()
execute_process(
  COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${SOURCE}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format would change the files above (clang-format -i <file>)")
endif()
message(STATUS "${count} C++ files as clang-format writes them")
