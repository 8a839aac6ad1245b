# Transcript tests as CTest tests, for every back-end of the runner.

set(QUOVAL_E2E_MODES stepwise at_once)

# Each transcript file is played both ways, each action after its screen and
# all input at once, as <PREFIX>.<file name>.<mode>.
#   PROGRAM    what the runner starts (a binary, quoval.exe, the web page)
#   LAUNCHER   a command the runner is started under (an emulator wrapper)
#   SKIP_TYPED a key marker; files that type it are left out on this back-end
function(quoval_transcript_tests)
  cmake_parse_arguments(T "" "PREFIX;BACKEND;PROGRAM;TIMEOUT;SKIP_TYPED" "LABELS;LAUNCHER;FILES;ENVIRONMENT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  foreach(file IN LISTS T_FILES)
    if(T_SKIP_TYPED)
      file(READ ${file} text)
      string(FIND "${text}" "${T_SKIP_TYPED}" typed)
      if(typed GREATER_EQUAL 0)
        continue()
      endif()
    endif()
    get_filename_component(name ${file} NAME_WE)
    foreach(mode IN LISTS QUOVAL_E2E_MODES)
      set(test ${T_PREFIX}.${name}.${mode})
      add_test(NAME ${test}
        COMMAND ${T_LAUNCHER} $<TARGET_FILE:quoval_e2e_runner> --backend ${T_BACKEND} --mode ${mode}
                ${T_PROGRAM} ${file})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
      if(T_ENVIRONMENT)
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
      endif()
    endforeach()
  endforeach()
endfunction()

# The runner must notice a wrong screen on this back-end in both ways of
# playing, or every transcript on it could pass without checking anything.
function(quoval_runner_selfcheck)
  cmake_parse_arguments(T "" "PREFIX;BACKEND;PROGRAM;TIMEOUT" "LABELS;LAUNCHER;ENVIRONMENT" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  foreach(mode IN LISTS QUOVAL_E2E_MODES)
    set(test ${T_PREFIX}.runner_reports_mismatch.${mode})
    add_test(NAME ${test}
      COMMAND ${T_LAUNCHER} $<TARGET_FILE:quoval_e2e_runner> --backend ${T_BACKEND} --mode ${mode}
              ${T_PROGRAM} ${PROJECT_SOURCE_DIR}/tests/e2e/selftest/wrong_menu_line.txt)
    set_tests_properties(${test} PROPERTIES
      TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
      PASS_REGULAR_EXPRESSION "wrong_menu_line.txt:[0-9]+: the screen differs.*first difference at screen line 21, column 7")
    if(T_ENVIRONMENT)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()
