# tidlox_add_test(<name> SOURCES ... LIBS ... LABELS ... [DISPLAY])
#
# One QtTest executable per test class, registered with CTest under its name.
# DISPLAY tests need a real X server with OpenGL (the offscreen platform has no
# GL context), so they run inside a private Xvfb started by run-with-xvfb.sh.
set(TIDLOX_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data")
set(TIDLOX_OPENFOAM_DIR "${PROJECT_SOURCE_DIR}/platform/openfoam-debian")

function(tidlox_add_test name)
    cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} tidlox_testsupport Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        TIDLOX_TEST_DATA_DIR="${TIDLOX_TEST_DATA_DIR}"
        TIDLOX_OPENFOAM_DIR="${TIDLOX_OPENFOAM_DIR}")
    if(T_DISPLAY)
        add_test(NAME ${name}
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/run-with-xvfb.sh $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    if(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # Mesa and fontconfig keep allocations until exit; leak reports from them
    # would drown real faults, so only the display-free suites check leaks.
    if(T_DISPLAY)
        set(asan "detect_leaks=0")
    else()
        set(asan "detect_leaks=1")
    endif()
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=${asan}:abort_on_error=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-qt.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
endfunction()
