tidlox_add_test(tst_OpenFoamPlatform SOURCES tst_OpenFoamPlatform.cpp LIBS tidlox_core LABELS openfoam TIMEOUT 600)
