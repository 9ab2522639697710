tidlox_add_test(tst_MyFile SOURCES tst_MyFile.cpp LIBS tidlox_core LABELS unit DECIMAL_COMMA ENGLISH_MESSAGES)
tidlox_check_no_widgets(tst_MyFile)
