tidlox_add_test(tst_MainTIDLOXOpenFailures SOURCES tst_MainTIDLOXOpenFailures.cpp ProjectWindowSuite.h MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY NO_LEAK_CHECK)
