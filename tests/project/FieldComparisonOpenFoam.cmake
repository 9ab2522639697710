tidlox_add_test(tst_FieldComparisonOpenFoam SOURCES tst_FieldComparisonOpenFoam.cpp LIBS tidlox_project
                LABELS openfoam TIMEOUT 300)
