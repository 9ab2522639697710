tidlox_add_test(tst_StillWater SOURCES tst_StillWater.cpp LIBS tidlox_project LABELS openfoam TIMEOUT 300)
