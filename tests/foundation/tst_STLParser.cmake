tidlox_add_test(tst_STLParser SOURCES tst_STLParser.cpp stl_surfaces.qrc LIBS tidlox_core LABELS unit)
