# The scan before Run of what a received case makes OpenFOAM run: a start
# time of 40 gzipped fields of about 300 MB inflated each, and a controlDict
# that includes a named pipe, each against the same case plain: the window
# answers a 20 ms timer while the scan runs aside.
add_executable(bench_CaseCodeScan ${CMAKE_CURRENT_SOURCE_DIR}/bench_CaseCodeScan.cpp)
target_link_libraries(bench_CaseCodeScan PRIVATE tidlox_project Qt5::Widgets)
target_compile_definitions(bench_CaseCodeScan PRIVATE
    TIDLOX_OPENFOAM_DIR="${PROJECT_SOURCE_DIR}/platform/openfoam-debian")
