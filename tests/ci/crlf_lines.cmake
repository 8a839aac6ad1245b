# Every line of a text file ends in CR LF, the last one included, as Windows'
# editors expect.
#   cmake -DFILE=<file> -P crlf_lines.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${FILE}" text)
string(REPLACE "\r\n" "" rest "${text}")
string(FIND "${rest}" "\n" bare_lf)
string(FIND "${rest}" "\r" bare_cr)
string(LENGTH "${text}" length)
if(length EQUAL 0)
  message(FATAL_ERROR "${FILE} is empty")
endif()
math(EXPR end "${length} - 2")
string(SUBSTRING "${text}" ${end} 2 ending)
if(NOT bare_lf EQUAL -1 OR NOT bare_cr EQUAL -1 OR NOT ending STREQUAL "\r\n")
  message(FATAL_ERROR "${FILE} has lines that do not end in CR LF")
endif()
message(STATUS "${FILE}: every line ends in CR LF")
