tidlox_add_test(tst_RunStart SOURCES tst_RunStart.cpp LIBS tidlox_project)
