tidlox_add_test(tst_MainTIDLOXLayout SOURCES tst_MainTIDLOXLayout.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK)
