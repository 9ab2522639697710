# A project whose triSurface holds a 300 MB surface opened with Load Project
# (nothing prepared for the 3D view yet, then again) and named on the command
# line: the window shows it within 2 s, answers a 20 ms timer until the view
# has drawn the surface, prepares it only once, and the peak memory stays
# within what the import of that surface takes.
add_executable(bench_ProjectOpening ${CMAKE_CURRENT_SOURCE_DIR}/bench_ProjectOpening.cpp)
set_target_properties(bench_ProjectOpening PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_ProjectOpening PRIVATE tidlox_app Qt5::Test)
# The file dialog and message box stand-ins, the STL writer, the peak memory
# reader and the window's test access shared with the tests (headers only).
target_include_directories(bench_ProjectOpening PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/app)
