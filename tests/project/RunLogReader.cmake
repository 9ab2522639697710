tidlox_add_test(tst_RunLogReader SOURCES tst_RunLogReader.cpp LIBS tidlox_project LABELS unit)
