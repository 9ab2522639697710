# A project whose 0.orig/U holds 100 MB of vectors, opened against a small one.
add_executable(bench_BigDictionary ${CMAKE_CURRENT_SOURCE_DIR}/bench_BigDictionary.cpp)
set_target_properties(bench_BigDictionary PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_BigDictionary PRIVATE tidlox_app)
# The file dialog and message box stand-ins and the received-case helpers shared with the tests (headers only).
target_include_directories(bench_BigDictionary PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/app)
