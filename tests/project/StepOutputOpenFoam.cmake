tidlox_add_test(tst_StepOutputOpenFoam SOURCES tst_StepOutputOpenFoam.cpp LIBS tidlox_project
                LABELS openfoam OWN_MOUNTS TIMEOUT 600)
