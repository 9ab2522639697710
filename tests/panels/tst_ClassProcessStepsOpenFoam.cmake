tidlox_add_test(tst_ClassProcessStepsOpenFoam SOURCES tst_ClassProcessStepsOpenFoam.cpp LIBS tidlox_panelsupport
                LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
