tidlox_add_test(tst_DataViewerMouse SOURCES tst_DataViewerMouse.cpp ViewerTestKit.h
                LIBS tidlox_viewer tidlox_form tidlox_testsupport DISPLAY NO_LEAK_CHECK)
