tidlox_add_test(tst_MeshGeometry SOURCES tst_MeshGeometry.cpp MeshGeometryPages.h MeshPageKit.h
                LIBS tidlox_panelsupport DISPLAY NO_LEAK_CHECK DECIMAL_COMMA)
