tidlox_add_test(tst_DataViewerZoom SOURCES tst_DataViewerZoom.cpp ViewerTestKit.h
                LIBS tidlox_viewer tidlox_form tidlox_testsupport DISPLAY NO_LEAK_CHECK)
