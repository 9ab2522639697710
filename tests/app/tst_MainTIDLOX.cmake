tidlox_add_test(tst_MainTIDLOX SOURCES tst_MainTIDLOX.cpp MainTIDLOXTestAccess.h LIBS tidlox_app DISPLAY)
