tidlox_add_test(tst_ControlDictRun SOURCES tst_ControlDictRun.cpp LIBS tidlox_casefiles LABELS openfoam TIMEOUT 600)
