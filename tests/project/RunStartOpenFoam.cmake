tidlox_add_test(tst_RunStartOpenFoam SOURCES tst_RunStartOpenFoam.cpp LIBS tidlox_project LABELS openfoam
                TIMEOUT 600)
