# A 2 GB STL of zero bytes after "solid x" picked on the Import Geometry page:
# refused while the window answers a 20 ms timer (longest gap), with the peak
# memory against the file's size.
add_executable(bench_StlRefusal ${CMAKE_CURRENT_SOURCE_DIR}/bench_StlRefusal.cpp)
set_target_properties(bench_StlRefusal PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_StlRefusal PRIVATE tidlox_panels)
# The file dialog and message box stand-ins and the peak memory reader shared with the tests (headers only).
target_include_directories(bench_StlRefusal PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
