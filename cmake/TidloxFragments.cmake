# Each test (or benchmark) folder holds one small "<name>.cmake" per suite, so
# suites can be added without editing a shared list.
function(tidlox_include_fragments)
    file(GLOB fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
    list(SORT fragments)
    foreach(fragment IN LISTS fragments)
        include(${fragment})
    endforeach()
endfunction()
