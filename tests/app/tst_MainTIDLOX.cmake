tidlox_add_test(tst_MainTIDLOX SOURCES tst_MainTIDLOX.cpp LIBS tidlox_app DISPLAY)
