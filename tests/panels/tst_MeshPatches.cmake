tidlox_add_test(tst_MeshPatches SOURCES tst_MeshPatches.cpp MeshPageKit.h LIBS tidlox_panelsupport DISPLAY)
