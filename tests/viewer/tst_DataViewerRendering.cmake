tidlox_add_test(tst_DataViewerRendering SOURCES tst_DataViewerRendering.cpp ViewerTestKit.h
                LIBS tidlox_viewer tidlox_form tidlox_testsupport DISPLAY NO_LEAK_CHECK)
