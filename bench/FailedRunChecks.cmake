# A run that fails at once after writing 40 gzipped fields of about 300 MB
# inflated each, against the same run with 40 plain small fields: the window
# answers a 20 ms timer while the runner checks what the run left.
add_executable(bench_FailedRunChecks ${CMAKE_CURRENT_SOURCE_DIR}/bench_FailedRunChecks.cpp)
target_link_libraries(bench_FailedRunChecks PRIVATE tidlox_project Qt5::Widgets)
