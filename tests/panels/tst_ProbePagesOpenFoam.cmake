tidlox_add_test(tst_ProbePagesOpenFoam SOURCES tst_ProbePagesOpenFoam.cpp LIBS tidlox_panelsupport
                LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
