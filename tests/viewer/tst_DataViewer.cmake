# tidlox_form brings the resource collection with the viewer's two meshes;
# tidlox_testsupport and the STL reader make the surfaces' OBJ twins.
tidlox_add_test(tst_DataViewer SOURCES tst_DataViewer.cpp ViewerTestKit.h
                LIBS tidlox_viewer tidlox_form tidlox_testsupport DISPLAY NO_LEAK_CHECK)
