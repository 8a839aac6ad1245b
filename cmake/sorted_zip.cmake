# Run by CPack after it has written the zip: writes it once more with its
# members in the order of their names, each with the time
# of SOURCE_DATE_EPOCH, so that the zip does not depend on the order in which
# a file system lists a folder.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${zip}" NAME)
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/sorted-zip")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${zip}" WORKING_DIRECTORY "${work}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${zip}")
  endif()
  # Files only: a folder given to tar would bring its files once more.
  file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${work}" "${work}/*")
  list(SORT members)
  set(mtime)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    # string(TIMESTAMP) takes SOURCE_DATE_EPOCH itself; tar wants a date, not a count.
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S GMT" UTC)
    set(mtime "--mtime=${date}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf "${work}.zip" --format=zip ${mtime} -- ${members}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot write the sorted ${name}")
  endif()
  file(RENAME "${work}.zip" "${zip}")
  file(REMOVE_RECURSE "${work}")
endforeach()
