tidlox_add_test(tst_RefusedValues SOURCES tst_RefusedValues.cpp FlumeSession.h MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK TIMEOUT 600)
