# Loads of a boundary file and a field file of 1000 and 3000 patches: the
# ratio of the two and their growth with the patch count.
add_executable(bench_boundary ${CMAKE_CURRENT_SOURCE_DIR}/bench_boundary.cpp)
target_link_libraries(bench_boundary PRIVATE tidlox_casefiles)
