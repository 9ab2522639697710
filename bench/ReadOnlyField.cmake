# A project whose 0.orig/U of 100 MB is shown read only: the memory it holds once open.
add_executable(bench_ReadOnlyField ${CMAKE_CURRENT_SOURCE_DIR}/bench_ReadOnlyField.cpp)
set_target_properties(bench_ReadOnlyField PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_ReadOnlyField PRIVATE tidlox_app)
# The file dialog and message box stand-ins and the received-case helpers shared with the tests (headers only).
target_include_directories(bench_ReadOnlyField PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/app)
