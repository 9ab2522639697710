tidlox_add_test(tst_ExecLog SOURCES tst_ExecLog.cpp LIBS tidlox_project)
