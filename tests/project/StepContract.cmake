# Every row of the step table at every end, on stand-in utilities, the mesh
# judged by the real checkMesh; a disk that fills up is a small file system of
# its own where the system allows one. It runs itself as the window it kills.
tidlox_add_test(tst_StepContract SOURCES tst_StepContract.cpp LIBS tidlox_project LABELS openfoam OWN_MOUNTS
                TIMEOUT 1200)
# The same promises with the real utilities where only they show them:
# snappyHexMesh and the solver cut off by a killed window, the solver on a full disk.
tidlox_add_test(tst_StepContractOpenFoam SOURCES tst_StepContractOpenFoam.cpp LIBS tidlox_project LABELS openfoam
                OWN_MOUNTS TIMEOUT 900)
