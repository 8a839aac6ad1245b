# Draws one picture of the guide anew and compares it with the committed one.
# -DDIAGRAM=... -DASSIGNMENTS="a=1 b=2" -DEXPECTED=... -DACTUAL=... [-DEMULATOR=...]
separate_arguments(assignments UNIX_COMMAND "${ASSIGNMENTS}")
execute_process(
  COMMAND ${EMULATOR} ${DIAGRAM} --svg -o ${ACTUAL} ${assignments}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quoval-bericht --svg failed (${status}) for: ${ASSIGNMENTS}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${EXPECTED} is not what the program draws now (drawn: ${ACTUAL}).\n"
                      "Look at the difference; if the new picture is right, redraw the pictures with\n"
                      "  cmake --build --preset dev --target quoval_doc_pictures")
endif()
