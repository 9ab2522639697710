tidlox_add_test(tst_CaseCode SOURCES tst_CaseCode.cpp LIBS tidlox_project)
