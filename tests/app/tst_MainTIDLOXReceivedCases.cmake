tidlox_add_test(tst_MainTIDLOXReceivedCases SOURCES tst_MainTIDLOXReceivedCases.cpp MainTIDLOXTestAccess.h ReceivedCase.h ReceivedWindow.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 300)
