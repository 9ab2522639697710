tidlox_add_test(tst_NumericalSimulationOpenFoam SOURCES tst_NumericalSimulationOpenFoam.cpp LIBS tidlox_panelsupport
                LABELS openfoam DISPLAY TIMEOUT 900)
