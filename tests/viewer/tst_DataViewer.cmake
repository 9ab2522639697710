# tidlox_form brings the resource collection with the viewer's two meshes.
tidlox_add_test(tst_DataViewer SOURCES tst_DataViewer.cpp
                LIBS tidlox_viewer tidlox_form DISPLAY NO_LEAK_CHECK)
