tidlox_add_test(tst_AbsentPatches SOURCES tst_AbsentPatches.cpp LIBS tidlox_project)
tidlox_add_test(tst_AbsentPatchesTutorials SOURCES tst_AbsentPatchesTutorials.cpp LIBS tidlox_project LABELS openfoam
                TIMEOUT 900)
