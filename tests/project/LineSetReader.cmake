tidlox_add_test(tst_LineSetReader SOURCES tst_LineSetReader.cpp LIBS tidlox_project LABELS unit)
