tidlox_add_test(tst_STLParser SOURCES tst_STLParser.cpp LIBS tidlox_core LABELS unit)
