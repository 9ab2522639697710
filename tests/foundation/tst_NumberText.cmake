tidlox_add_test(tst_NumberText SOURCES tst_NumberText.cpp LIBS tidlox_core LABELS unit)
tidlox_check_no_widgets(tst_NumberText)
