tidlox_add_test(tst_OpenFoamCase SOURCES tst_OpenFoamCase.cpp LABELS openfoam TIMEOUT 600)
