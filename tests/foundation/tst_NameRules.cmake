tidlox_add_test(tst_NameRules SOURCES tst_NameRules.cpp LIBS tidlox_core LABELS unit)
