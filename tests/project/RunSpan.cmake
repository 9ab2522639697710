tidlox_add_test(tst_RunSpan SOURCES tst_RunSpan.cpp LIBS tidlox_project)
