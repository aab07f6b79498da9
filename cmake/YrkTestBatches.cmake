# Run by CTest before the tests: lists the cases of one GoogleTest program and adds them as CTest
# tests. A case that took long in the kept record of test costs, or that is not in it, is a test
# of its own; the other cases of a suite run together in one process, a few seconds' worth at a
# time, which spares a program start for each (the sanitizers make a start cost a third of a
# second). YRK_TEST_BATCHES=OFF in the environment gives every case its own process, as the
# record of costs is made.
#
# Set by the including file: YRK_TEST_EXECUTABLE, YRK_TEST_EMULATOR (a list, may be empty),
# YRK_TEST_WORKING_DIR, YRK_TEST_COSTS (the kept record), YRK_TEST_BATCHED (ON or OFF for the
# program) and YRK_TEST_ENVIRONMENT.
#
# Each test runs its cases through tests/scripts/run_cases.sh, which tells what every case did: a
# batch with a failed, crashed or missing case fails, one with a skipped case and none of those is
# skipped (its exit status 77), and the cases after one that ended the process run in a new one.

# A case shorter than this in the record joins its suite's batch; a batch holds at most this much.
set(yrk_alone_seconds 5)
set(yrk_batch_seconds 20)
math(EXPR yrk_batch_hundredths "${yrk_batch_seconds} * 100")

if(NOT EXISTS "${YRK_TEST_EXECUTABLE}")
  add_test("${YRK_TEST_EXECUTABLE}_NOT_BUILT" "${YRK_TEST_EXECUTABLE}")
  return()
endif()

execute_process(
  COMMAND ${YRK_TEST_EMULATOR} "${YRK_TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${YRK_TEST_WORKING_DIR}"
  TIMEOUT 300
  OUTPUT_VARIABLE yrk_listing
  ERROR_VARIABLE yrk_listing_errors
  RESULT_VARIABLE yrk_result)
if(NOT yrk_result EQUAL 0)
  message(FATAL_ERROR "Could not list the tests of ${YRK_TEST_EXECUTABLE}: ${yrk_result}\n"
                      "${yrk_listing_errors}")
endif()

# The kept cost of each case, by its name.
set(yrk_batched "${YRK_TEST_BATCHED}")
if("$ENV{YRK_TEST_BATCHES}" STREQUAL "OFF")
  set(yrk_batched OFF)
endif()
if(yrk_batched AND EXISTS "${YRK_TEST_COSTS}")
  file(STRINGS "${YRK_TEST_COSTS}" yrk_cost_lines)
  foreach(line IN LISTS yrk_cost_lines)
    if(line MATCHES "^([^ ]+) [0-9]+ ([0-9.eE+-]+)$")
      set("yrk_cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

set(yrk_run_cases bash "${CMAKE_CURRENT_LIST_DIR}/../tests/scripts/run_cases.sh")

function(yrk_add_case name filter disabled)
  add_test("${name}" ${yrk_run_cases} "${filter}" ${YRK_TEST_EMULATOR} "${YRK_TEST_EXECUTABLE}"
           --gtest_also_run_disabled_tests)
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${YRK_TEST_WORKING_DIR}"
                       ENVIRONMENT "${YRK_TEST_ENVIRONMENT}" SKIP_RETURN_CODE 77)
  if(disabled)
    set_tests_properties("${name}" PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# The suite's batch so far: its cases, its number and its cost.
set(yrk_suite "")
set(yrk_cases "")
set(yrk_number 0)
set(yrk_cost 0)

function(yrk_flush_batch)
  if(yrk_cases STREQUAL "")
    return()
  endif()
  math(EXPR number "${yrk_number} + 1")
  math(EXPR seconds "${yrk_cost} / 100 + 1")
  list(JOIN yrk_cases ":" filter)
  set(name "${yrk_suite}.*${number}")
  add_test("${name}" ${yrk_run_cases} "${filter}" ${YRK_TEST_EMULATOR} "${YRK_TEST_EXECUTABLE}")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${YRK_TEST_WORKING_DIR}"
                       ENVIRONMENT "${YRK_TEST_ENVIRONMENT}" COST "${seconds}" SKIP_RETURN_CODE 77)
  set(yrk_cases "" PARENT_SCOPE)
  set(yrk_number ${number} PARENT_SCOPE)
  set(yrk_cost 0 PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" yrk_listing "${yrk_listing}")
string(REPLACE "\n" ";" yrk_lines "${yrk_listing}")
foreach(line IN LISTS yrk_lines)
  string(REGEX REPLACE " +#.*" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^[^ ].*\\.$")
    yrk_flush_batch()
    string(REGEX REPLACE "\\.$" "" yrk_suite "${line}")
    set(yrk_number 0)
    continue()
  endif()
  if(NOT line MATCHES "^  [^ ]" OR yrk_suite STREQUAL "")
    continue()
  endif()
  string(STRIP "${line}" case)
  set(full "${yrk_suite}.${case}")
  set(disabled OFF)
  if(yrk_suite MATCHES "(^|/)DISABLED_" OR case MATCHES "^DISABLED_")
    set(disabled ON)
  endif()
  set(cost "${yrk_cost_${full}}")
  if(disabled)
    yrk_add_case("${full}" "${full}" ON)
  elseif(cost STREQUAL "" OR cost GREATER_EQUAL yrk_alone_seconds)
    yrk_add_case("${full}" "${full}" OFF)
  else()
    # CMake's math takes integers only: costs are added in hundredths.
    string(REGEX REPLACE "^([0-9]+)\\.?([0-9]?[0-9]?).*" "\\1;\\2" parts "${cost}")
    list(GET parts 0 whole)
    list(GET parts 1 fraction)
    string(APPEND fraction "00")
    string(SUBSTRING "${fraction}" 0 2 fraction)
    math(EXPR hundredths "${whole} * 100 + 1${fraction} - 100")
    math(EXPR after "${yrk_cost} + ${hundredths}")
    if(after GREATER yrk_batch_hundredths AND NOT yrk_cases STREQUAL "")
      yrk_flush_batch()
      set(after ${hundredths})
    endif()
    list(APPEND yrk_cases "${full}")
    set(yrk_cost ${after})
  endif()
endforeach()
yrk_flush_batch()
