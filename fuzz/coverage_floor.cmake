# The coverage check of one fuzz target (cmake -P): writes the target's seeds afresh into FOLDER
# with SEEDS_TOOL, runs FUZZER over them alone (-runs=0: the seeds, no mutations) and fails unless
# the coverage libFuzzer reports once they are in ("INITED cov: N ft: M") reaches FLOOR edges. A
# library compiled without the fuzzer's instrumentation adds no edges, so a target that no
# longer sees the code it tests falls to its harness's own figure, far below the floor.
foreach(variable FUZZER SEEDS_TOOL FOLDER MAX_LEN FLOOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "coverage_floor.cmake: -D${variable}=... is missing")
  endif()
endforeach()

file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${SEEDS_TOOL} ${FOLDER} RESULT_VARIABLE seeds_result)
if(NOT seeds_result EQUAL 0)
  message(FATAL_ERROR "the seeds tool ${SEEDS_TOOL} failed (${seeds_result})")
endif()

execute_process(COMMAND ${FUZZER} -runs=0 -max_len=${MAX_LEN} ${FOLDER}
                RESULT_VARIABLE fuzzer_result ERROR_VARIABLE log OUTPUT_QUIET)
if(NOT fuzzer_result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed over its seeds (${fuzzer_result}):\n${log}")
endif()
if(NOT log MATCHES "INITED cov: ([0-9]+) ft: ([0-9]+)")
  message(FATAL_ERROR "no \"INITED cov: N ft: M\" line in the fuzzer's log:\n${log}")
endif()
set(edges ${CMAKE_MATCH_1})
set(features ${CMAKE_MATCH_2})
if(edges LESS FLOOR)
  message(FATAL_ERROR "coverage over the seeds is ${edges} edges (${features} features), below the floor of "
                      "${FLOOR}: is every library the target tests compiled with the fuzzer's coverage "
                      "(add_viewer_fuzzer's COVERAGE)?")
endif()
message(STATUS "coverage over the seeds: ${edges} edges, ${features} features (floor ${FLOOR})")
