# STL load + OBJ twin on a generated million-triangle surface, binary and ASCII; prints time and
# memory ratios against the I/O floor and against surfaceConvert.
add_executable(bench_stl ${CMAKE_CURRENT_SOURCE_DIR}/bench_stl.cpp)
target_link_libraries(bench_stl PRIVATE tidlox_core)
# The binary STL writer shared with the parser tests (header only).
target_include_directories(bench_stl PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(bench_stl PRIVATE
    TIDLOX_OPENFOAM_DIR="${PROJECT_SOURCE_DIR}/platform/openfoam-debian")
