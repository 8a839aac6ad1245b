# Run by CPack after it has written the zip: writes it once more with its
# members in the order of their names, so that the zip does not depend on the
# order in which a file system lists a folder.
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
  # Files only, in order; zip -D below writes no folder entries.
  file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${work}" "${work}/*")
  list(SORT members)
  # Info-ZIP without its extra fields: those would carry the unpacked files'
  # access and change times. The member times are the files' (the commit's,
  # from CPack's staging), written in UTC.
  find_program(zip_program zip)
  if(NOT zip_program)
    message(FATAL_ERROR "zip is needed to write the zip's members in order (Debian package zip)")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${zip_program} -X -D -q -9 "${work}.zip" ${members}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot write the sorted ${name}")
  endif()
  file(RENAME "${work}.zip" "${zip}")
  file(REMOVE_RECURSE "${work}")
endforeach()
