tidlox_add_test(tst_MainTIDLOXUserLists SOURCES tst_MainTIDLOXUserLists.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY NO_LEAK_CHECK)
