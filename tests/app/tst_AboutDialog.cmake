tidlox_add_test(tst_AboutDialog SOURCES tst_AboutDialog.cpp MainTIDLOXTestAccess.h LIBS tidlox_app DISPLAY)
