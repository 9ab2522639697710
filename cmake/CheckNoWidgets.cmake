# cmake -DBINARY=<executable> -P CheckNoWidgets.cmake
# Fails when the executable loads a Qt widget library (ldd lists the whole
# closure of shared libraries it needs).
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(NOT libraries MATCHES "libQt5Core")
    message(FATAL_ERROR "ldd listed no Qt library for ${BINARY}:\n${libraries}")
endif()
foreach(module Widgets Charts DataVisualization)
    if(libraries MATCHES "libQt5${module}")
        message(FATAL_ERROR "${BINARY} loads Qt ${module}:\n${libraries}")
    endif()
endforeach()
message(STATUS "${BINARY} loads no Qt widget library")
