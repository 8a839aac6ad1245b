# Unpacks an archive (zip, tar) into a folder of its own, emptied first.
#   cmake -DARCHIVE=<file> -DDESTINATION=<folder> -P unpack.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "${ARCHIVE} is missing")
endif()
file(REMOVE_RECURSE "${DESTINATION}")
file(MAKE_DIRECTORY "${DESTINATION}")
file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${DESTINATION}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DESTINATION}" "${DESTINATION}/*")
list(LENGTH files count)
message(STATUS "${ARCHIVE}: ${count} files")
