tidlox_add_test(tst_DataViewer SOURCES tst_DataViewer.cpp viewer_meshes.qrc
                LIBS tidlox_viewer DISPLAY NO_LEAK_CHECK)
