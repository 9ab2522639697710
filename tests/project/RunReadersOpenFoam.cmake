tidlox_add_test(tst_RunReadersOpenFoam SOURCES tst_RunReadersOpenFoam.cpp LIBS tidlox_project LABELS openfoam
                TIMEOUT 600)
