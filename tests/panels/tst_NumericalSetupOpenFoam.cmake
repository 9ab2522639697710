tidlox_add_test(tst_NumericalSetupOpenFoam SOURCES tst_NumericalSetupOpenFoam.cpp NumericalSetupKit.h
                LIBS tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
