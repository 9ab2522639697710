tidlox_add_test(tst_MeshLevelsAndRegions SOURCES tst_MeshLevelsAndRegions.cpp MeshGeometryPages.h MeshPageKit.h
                LIBS tidlox_panelsupport DISPLAY NO_LEAK_CHECK DECIMAL_COMMA)
