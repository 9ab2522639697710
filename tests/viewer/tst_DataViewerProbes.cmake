tidlox_add_test(tst_DataViewerProbes SOURCES tst_DataViewerProbes.cpp ViewerTestKit.h
                LIBS tidlox_viewer tidlox_form tidlox_testsupport DISPLAY NO_LEAK_CHECK)
