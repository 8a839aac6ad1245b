# A longer soak of the program built under AddressSanitizer and
# UndefinedBehaviorSanitizer (label soak_sanitized, test preset
# soak-sanitized), driven by this build's optimised soak: the soak's own code
# runs under the sanitizers in the ci-sanitize build's tests. One test per
# seed, so that they run side by side.
set(QUOVAL_SANITIZED_PROGRAM "${PROJECT_SOURCE_DIR}/build/ci-sanitize/quoval" CACHE FILEPATH
    "The sanitized quoval for the longer soak")
foreach(seed RANGE 1000 1004)
  add_test(NAME soak_sanitized.seed_${seed}
    COMMAND quoval_soak --binary ${QUOVAL_SANITIZED_PROGRAM} --seed ${seed} --actions 3000)
  set_tests_properties(soak_sanitized.seed_${seed} PROPERTIES
    LABELS soak_sanitized TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
