tidlox_add_test(tst_ChoicesShowTheFile SOURCES tst_ChoicesShowTheFile.cpp FlumeSession.h MainTIDLOXTestAccess.h ReceivedCase.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 1200)
# Each case is opened, looked at page by page twice and read by foamDictionary:
# a few minutes for the three, more than QtTest gives one test function.
set_property(TEST tst_ChoicesShowTheFile APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=800000)
