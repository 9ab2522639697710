tidlox_add_test(tst_CaseEntry SOURCES tst_CaseEntry.cpp LIBS tidlox_core LABELS unit)
tidlox_check_no_widgets(tst_CaseEntry)
