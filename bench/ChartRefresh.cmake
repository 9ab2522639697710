# Run-chart refresh (sort + series update) for 10^5 points against 10^3 points.
add_executable(bench_ChartRefresh bench_ChartRefresh.cpp)
target_link_libraries(bench_ChartRefresh PRIVATE tidlox_widgets)
