tidlox_add_test(tst_MeshSnappyOpenFoam SOURCES tst_MeshSnappyOpenFoam.cpp MeshPageKit.h LIBS tidlox_panelsupport
                LABELS openfoam DISPLAY TIMEOUT 900)
