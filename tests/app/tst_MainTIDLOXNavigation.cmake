tidlox_add_test(tst_MainTIDLOXNavigation SOURCES tst_MainTIDLOXNavigation.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_testsupport DISPLAY)
