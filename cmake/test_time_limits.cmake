# Time limits of the tests (the TIMEOUT test property).  A test that hangs
# fails at once under its own name instead of holding ctest until the CI job
# ends.  They guard against hangs only: speed goals belong to the benchmark.
#
# Every directory that adds tests calls gauge_test_time_limits() (the test
# and module helpers do): at the end of that directory each of its tests
# without a TIMEOUT of its own gets GAUGE_TEST_TIMEOUT.  At the end of the
# configuration a directory whose tests were left without limits is an error.

set(GAUGE_TEST_TIMEOUT 120 CACHE STRING
    "Seconds a test may run before ctest stops it, unless it sets its own TIMEOUT")
# The fuzz runs fuzz for 20 to 30 seconds by design; the rest is start-up and
# a loaded machine.
set(GAUGE_FUZZ_TEST_TIMEOUT 300 CACHE STRING "Seconds a fuzz run may take before ctest stops it")

function(gauge_apply_test_time_limits)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${GAUGE_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# Deferred to the end of the directory, so that tests added after the call
# are covered and a TIMEOUT set later is kept.
function(gauge_test_time_limits)
  get_property(scheduled DIRECTORY PROPERTY GAUGE_TEST_TIME_LIMITS)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY GAUGE_TEST_TIME_LIMITS ON)
    cmake_language(DEFER CALL gauge_apply_test_time_limits)
  endif()
endfunction()

function(gauge_check_test_time_limits dir)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(scheduled DIRECTORY ${dir} PROPERTY GAUGE_TEST_TIME_LIMITS)
  if(tests AND NOT scheduled)
    message(FATAL_ERROR "${dir} adds tests without a time limit (${tests}): "
                        "call gauge_test_time_limits() in its CMakeLists.txt")
  endif()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    gauge_check_test_time_limits(${subdirectory})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL gauge_check_test_time_limits ${CMAKE_SOURCE_DIR})
