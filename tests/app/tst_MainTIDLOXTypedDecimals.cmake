tidlox_add_test(tst_MainTIDLOXTypedDecimals SOURCES tst_MainTIDLOXTypedDecimals.cpp MainTIDLOXTestAccess.h
                ReceivedCase.h LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK DECIMAL_COMMA)
