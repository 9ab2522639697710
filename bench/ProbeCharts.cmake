# Probe-chart reading on generated probe files ("U" and "p") of 700 MB and
# 1 MB: the tick after one appended sample (ratio of the two), parse speed
# against reading the bytes, the tick of an open velocity chart drawing about
# 10^6 samples a series, and the decimation and drawing of a 10^6-point series.
add_executable(bench_ProbeCharts ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProbeCharts.cpp)
target_link_libraries(bench_ProbeCharts PRIVATE tidlox_runreaders tidlox_widgets)
