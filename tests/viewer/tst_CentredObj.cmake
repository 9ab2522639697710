tidlox_add_test(tst_CentredObj SOURCES tst_CentredObj.cpp LIBS tidlox_viewer)
