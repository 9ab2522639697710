# Dictionaries large but well inside the bound (many keys, a pattern and
# unanswered references, a list of 20 M numbers) read as the opening and a
# page read them, against a 1,000-key controlDict and foamDictionary.
add_executable(bench_DictionaryReading ${CMAKE_CURRENT_SOURCE_DIR}/bench_DictionaryReading.cpp)
set_target_properties(bench_DictionaryReading PROPERTIES AUTOUIC OFF)
target_link_libraries(bench_DictionaryReading PRIVATE tidlox_project tidlox_testsupport)
# The message box stand-in and the received-case helpers shared with the tests (headers only).
target_include_directories(bench_DictionaryReading PRIVATE ${PROJECT_SOURCE_DIR}/tests/support ${PROJECT_SOURCE_DIR}/tests/app)
