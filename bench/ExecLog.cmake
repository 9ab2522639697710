# Log-pane refresh on a 2 MB and a 500 MB run log: the tail read from the end
# against the same on the small log and against a whole-file read.
add_executable(bench_ExecLog ${CMAKE_CURRENT_SOURCE_DIR}/bench_ExecLog.cpp)
target_link_libraries(bench_ExecLog PRIVATE tidlox_project)
# The whole-read rule shared with the run-log tests (header only).
target_include_directories(bench_ExecLog PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
