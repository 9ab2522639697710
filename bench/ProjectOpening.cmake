# A project whose triSurface holds a 300 MB surface opened with Load Project:
# the window shows it within 2 s, answers a 20 ms timer throughout, and the
# peak memory stays within what the import of that surface takes.
add_executable(bench_ProjectOpening ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProjectOpening.cpp)
set_target_properties(bench_ProjectOpening PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_ProjectOpening PRIVATE tidlox_app)
# The file dialog and message box stand-ins, the STL writer and the peak memory reader shared with the tests (headers only).
target_include_directories(bench_ProjectOpening PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
