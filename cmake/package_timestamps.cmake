# Run by CPack on the staged files before it packs them: every file and folder
# gets the time of SOURCE_DATE_EPOCH (the last commit's, from scripts/release),
# so that two builds of one commit pack the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not set the staged files' times (${status})")
endif()
