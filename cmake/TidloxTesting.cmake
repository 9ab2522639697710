# tidlox_add_test(<name> SOURCES ... LIBS ... LABELS ... [DISPLAY] [NO_LEAK_CHECK] [OWN_MOUNTS]
#                 [DECIMAL_COMMA [ENGLISH_MESSAGES]])
#
# One QtTest executable per test class, registered with CTest under its name.
# A suite that shows widgets or GL is a DISPLAY suite: it needs a real X
# server (the offscreen platform has no GL context and no real input), so it
# runs inside a private Xvfb started by run-with-xvfb.sh and carries the label
# "gui" besides its own labels. Other suites default to the label "unit".
# NO_LEAK_CHECK is for suites that draw with OpenGL: Mesa and fontconfig keep
# allocations until exit, and their reports would drown real faults. The other
# DISPLAY suites run without Qt's GL integration. OWN_MOUNTS runs the suite in
# a mount namespace of its own where the system allows it
# (run-in-own-mounts.sh): it may mount a small file system to fill up.
# DECIMAL_COMMA registers the suite a second time as "<name>_de", with the same
# labels, under a German locale: QApplication hands the desktop's locale to
# the C library, whose number functions then read and write a decimal comma,
# and the system's messages come in German. ENGLISH_MESSAGES keeps those in
# English (LC_MESSAGES=C) for a suite that compares them with English texts.
# tidlox.sh generates the locale (de_DE.UTF-8).
set(TIDLOX_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data")

# The long suites, longest first (tests/long-suites.txt gives their seconds):
# with two jobs, a long suite started last would hold the run's end.
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/long-suites.txt long_suites REGEX "^[^#]")
foreach(line IN LISTS long_suites)
    string(REGEX MATCH "^([^ ]+) +([0-9]+)$" matched "${line}")
    if(NOT matched)
        message(FATAL_ERROR "tests/long-suites.txt: \"${line}\" is not \"<suite> <seconds>\"")
    endif()
    set(TIDLOX_SUITE_SECONDS_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
set(TIDLOX_OPENFOAM_DIR "${PROJECT_SOURCE_DIR}/platform/openfoam-debian")

function(tidlox_add_test name)
    cmake_parse_arguments(T "DISPLAY;NO_LEAK_CHECK;OWN_MOUNTS;DECIMAL_COMMA;ENGLISH_MESSAGES" "TIMEOUT" "SOURCES;LIBS;LABELS"
                          ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} tidlox_testsupport Qt5::Test)
    target_compile_definitions(${name} PRIVATE
        TIDLOX_TEST_DATA_DIR="${TIDLOX_TEST_DATA_DIR}"
        TIDLOX_OPENFOAM_DIR="${TIDLOX_OPENFOAM_DIR}")
    if("gui" IN_LIST T_LABELS AND NOT T_DISPLAY)
        message(FATAL_ERROR "${name}: a gui suite runs under Xvfb; give it DISPLAY")
    endif()
    if(T_DISPLAY)
        list(APPEND T_LABELS gui)
        list(REMOVE_DUPLICATES T_LABELS)
    elseif(NOT T_LABELS)
        set(T_LABELS unit)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    if(T_NO_LEAK_CHECK)
        set(asan "detect_leaks=0")
    else()
        set(asan "detect_leaks=1")
    endif()
    set(wrapper)
    if(T_OWN_MOUNTS)
        set(wrapper ${PROJECT_SOURCE_DIR}/tests/run-in-own-mounts.sh)
    endif()
    set(entries ${name})
    if(T_DECIMAL_COMMA)
        list(APPEND entries ${name}_de)
    endif()
    foreach(entry IN LISTS entries)
        if(T_DISPLAY)
            add_test(NAME ${entry}
                     COMMAND ${wrapper} ${PROJECT_SOURCE_DIR}/tests/run-with-xvfb.sh $<TARGET_FILE:${name}>)
        else()
            add_test(NAME ${entry} COMMAND ${wrapper} $<TARGET_FILE:${name}>)
            set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT QT_QPA_PLATFORM=offscreen)
        endif()
        if(T_DISPLAY AND NOT T_NO_LEAK_CHECK)
            # A suite that draws no GL keeps Mesa out: Qt would otherwise load the
            # GL driver for every window, and on some processors the driver leaves
            # an allocation behind when it is unloaded at exit, which the leak
            # checker cannot tell from ours (its module is gone).
            set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT QT_XCB_GL_INTEGRATION=none)
        endif()
        # The user's lists (recent projects, confirmed programs) live in the
        # configuration folder, what the 3D view prepared in the cache folder:
        # each suite has its own, so suites run side by side never share them,
        # nor the developer's own.
        set(user_folders "${CMAKE_BINARY_DIR}/tests/user-folders/${entry}")
        # Mesa keeps its shaders there too, and makes no parent folder.
        file(MAKE_DIRECTORY "${user_folders}/cache")
        # Its temporary folders (the projects it opens, the display's pipe)
        # too: the machine's /tmp is everyone's to sweep, and a project swept
        # away under the suite's open window fails it on files gone missing.
        file(MAKE_DIRECTORY "${user_folders}/tmp")
        set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT
            "XDG_CONFIG_HOME=${user_folders}/config"
            "XDG_DATA_HOME=${user_folders}/data"
            "XDG_CACHE_HOME=${user_folders}/cache"
            "TMPDIR=${user_folders}/tmp")
        set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT
            "ASAN_OPTIONS=${asan}:abort_on_error=0"
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-qt.supp:print_suppressions=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
        # QtTest's own watchdog ends a test function after five minutes, which
        # a slow machine reaches in a long suite well before the limit set here.
        set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${T_TIMEOUT}000")
        set_tests_properties(${entry} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
        if(DEFINED TIDLOX_SUITE_SECONDS_${entry})
            set_tests_properties(${entry} PROPERTIES COST ${TIDLOX_SUITE_SECONDS_${entry}})
        endif()
    endforeach()
    if(T_DECIMAL_COMMA)
        # Every category named, so no setting of the developer's own decides
        # one of them (LC_ALL would override the others; an empty one is unset).
        set(german de_DE.UTF-8)
        if(T_ENGLISH_MESSAGES)
            set(messages C)
        else()
            set(messages ${german})
        endif()
        set_property(TEST ${name}_de APPEND PROPERTY ENVIRONMENT
            "LANG=${german}" "LC_ALL=" "LANGUAGE=" "LC_CTYPE=${german}" "LC_NUMERIC=${german}"
            "LC_TIME=${german}" "LC_COLLATE=${german}" "LC_MONETARY=${german}" "LC_MESSAGES=${messages}")
    elseif(T_ENGLISH_MESSAGES)
        message(FATAL_ERROR "${name}: ENGLISH_MESSAGES is for the German entry of DECIMAL_COMMA")
    endif()
endfunction()

# tidlox_check_no_widgets(<test target>...)
#
# Adds the test "<target>_links_no_widgets", which fails when the built
# executable loads Qt Widgets, Charts or Data Visualization, directly or
# through another library. Given a suite that links tidlox_core alone, it
# proves the core library needs none of them.
function(tidlox_check_no_widgets)
    foreach(target IN LISTS ARGN)
        add_test(NAME ${target}_links_no_widgets
                 COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${target}>
                         -P ${PROJECT_SOURCE_DIR}/cmake/CheckNoWidgets.cmake)
        set_tests_properties(${target}_links_no_widgets PROPERTIES LABELS unit)
    endforeach()
endfunction()
