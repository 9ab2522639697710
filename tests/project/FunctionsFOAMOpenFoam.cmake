tidlox_add_test(tst_FunctionsFOAMOpenFoam SOURCES tst_FunctionsFOAMOpenFoam.cpp LIBS tidlox_project
                LABELS openfoam TIMEOUT 900)
