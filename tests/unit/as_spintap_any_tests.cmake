# Lists for ctest the unit tests run again as spintap-any (in the test's
# environment SPINTAP_TEST_PROGRAM=spintap-any), but not those that only skip
# there: a test of a part on its own, of spintap-combo, or of spintap-any's
# own. Which ones skip, the tests themselves tell: they run once, all in one
# process as spintap-any, with GoogleTest's record of the results. The rest
# are listed as gtest_discover_tests lists tests, by CMake's own script for
# it, with a filter that leaves the skipping ones out. Without a record (a
# test ended the process or hung) every test is listed, and those skip.
#
#   cmake -D TEST_EXECUTABLE=... -D TEST_PREFIX=... -D "TEST_PROPERTIES=..."
#         -D TEST_WORKING_DIR=... -D TEST_LIST=... -D CTEST_FILE=...
#         -D RESULTS=FILE.json -P as_spintap_any_tests.cmake
file(REMOVE "${RESULTS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SPINTAP_TEST_PROGRAM=spintap-any
            "${TEST_EXECUTABLE}" "--gtest_output=json:${RESULTS}"
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT 300
    OUTPUT_QUIET ERROR_QUIET
    RESULT_VARIABLE status)

set(skipped "")
if(EXISTS "${RESULTS}")
    file(READ "${RESULTS}" results)
    string(JSON suites LENGTH "${results}" testsuites)
    math(EXPR last_suite "${suites} - 1")
    foreach(i RANGE ${last_suite})
        string(JSON suite GET "${results}" testsuites ${i} name)
        string(JSON tests LENGTH "${results}" testsuites ${i} testsuite)
        math(EXPR last_test "${tests} - 1")
        foreach(j RANGE ${last_test})
            string(JSON result GET "${results}" testsuites ${i} testsuite ${j} result)
            if(result STREQUAL "SKIPPED")
                string(JSON test GET "${results}" testsuites ${i} testsuite ${j} name)
                string(APPEND skipped ":${suite}.${test}")
            endif()
        endforeach()
    endforeach()
endif()
if(skipped)
    # GoogleTest's filter: after "-", the full names it leaves out.
    string(SUBSTRING "${skipped}" 1 -1 skipped)
    set(TEST_FILTER "-${skipped}")
endif()

# CMake's script that gtest_discover_tests runs after a build: included in
# script mode, it lists the tests from the variables set here and above.
set(TEST_DISCOVERY_TIMEOUT 60)
include("${CMAKE_ROOT}/Modules/GoogleTestAddTests.cmake")
