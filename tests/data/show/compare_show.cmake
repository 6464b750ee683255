# Runs "rw6810pn-cli show" with the arguments in ARGS (separated by "|") and
# compares its standard output with the golden file EXPECTED; on a difference
# the output is kept next to the build's test files for review.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND "${CLI}" show ${arguments}
                OUTPUT_VARIABLE actual
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rw6810pn-cli show ${ARGS} ended with status ${status}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name "${EXPECTED}" NAME)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual" "${actual}")
  message(FATAL_ERROR "rw6810pn-cli show ${ARGS} differs from ${EXPECTED}; "
                      "the output is in ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
endif()
