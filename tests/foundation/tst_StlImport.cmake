tidlox_add_test(tst_StlImport SOURCES tst_StlImport.cpp LIBS tidlox_core LABELS unit OWN_MOUNTS)
tidlox_check_no_widgets(tst_StlImport)
