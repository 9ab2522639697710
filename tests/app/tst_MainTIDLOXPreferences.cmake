tidlox_add_test(tst_MainTIDLOXPreferences SOURCES tst_MainTIDLOXPreferences.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY)
