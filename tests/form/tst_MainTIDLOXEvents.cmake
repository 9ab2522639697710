tidlox_add_test(tst_MainTIDLOXEvents SOURCES tst_MainTIDLOXEvents.cpp LIBS tidlox_form LABELS gui DISPLAY)
