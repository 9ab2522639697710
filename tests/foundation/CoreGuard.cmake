# A widget include in a core source must stop the build: compile a probe with
# tidlox_core's guard and expect the guard's message.
add_library(core_guard_probe OBJECT EXCLUDE_FROM_ALL core_guard_probe.cpp)
target_include_directories(core_guard_probe BEFORE PRIVATE ${TIDLOX_CORE_GUARD_DIR})
target_link_libraries(core_guard_probe PRIVATE tidlox_core)
add_test(NAME tidlox_core_refuses_widgets
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target core_guard_probe)
set_tests_properties(tidlox_core_refuses_widgets PROPERTIES
    LABELS unit
    PASS_REGULAR_EXPRESSION "tidlox_core is Qt Core and Gui only")
