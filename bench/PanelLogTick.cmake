# The panel's log tick (log pane refreshed from the run log's end) on a 100 MB
# and a 1 MB run log: the ratio of the two and the time against the 50 ms a
# tick may take.
add_executable(bench_PanelLogTick ${CMAKE_CURRENT_SOURCE_DIR}/bench_PanelLogTick.cpp)
set_target_properties(bench_PanelLogTick PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_PanelLogTick PRIVATE tidlox_panels)
