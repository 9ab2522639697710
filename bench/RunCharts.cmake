# Run-chart parsing on generated interFoam-like logs of 700 MB and 1 MB: the
# chart tick and the log pane's tick after 100 appended steps (ratio of the
# two logs), full-parse throughput against reading the bytes and against
# foamLog's awk pass when it is installed, and the tick of a chart of 10^6
# samples.
add_executable(bench_RunCharts ${CMAKE_CURRENT_SOURCE_DIR}/bench_RunCharts.cpp)
target_link_libraries(bench_RunCharts PRIVATE tidlox_project tidlox_widgets)
