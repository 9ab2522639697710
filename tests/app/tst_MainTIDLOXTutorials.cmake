tidlox_add_test(tst_MainTIDLOXTutorials SOURCES tst_MainTIDLOXTutorials.cpp MainTIDLOXTestAccess.h ReceivedCase.h
                LIBS tidlox_app LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
