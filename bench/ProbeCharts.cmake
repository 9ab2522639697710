# Probe charts on generated probe files ("U" and "p") of 700 MB and 1 MB: the
# parse against reading the bytes and against numpy's loadtxt, the readers'
# tick after one appended sample (ratio of the two), the tick of an open
# velocity chart of 1.3 million samples a series, the GUI thread's share of a
# core while a run goes on, and the longest gap of a 20 ms timer while the
# probe chart and the Residuals page (on a 700 MB log) open.
add_executable(bench_ProbeCharts ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProbeCharts.cpp)
set_target_properties(bench_ProbeCharts PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_ProbeCharts PRIVATE tidlox_panels)
