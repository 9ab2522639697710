tidlox_add_test(tst_MainTIDLOXProject SOURCES tst_MainTIDLOXProject.cpp ProjectWindowSuite.h MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY NO_LEAK_CHECK)
