tidlox_add_test(tst_FvNumericsRun SOURCES tst_FvNumericsRun.cpp LIBS tidlox_casefiles LABELS openfoam TIMEOUT 600)
