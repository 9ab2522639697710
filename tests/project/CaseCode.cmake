tidlox_add_test(tst_CaseCode SOURCES tst_CaseCode.cpp LIBS tidlox_project)
# Real OpenFOAM programs run as an ordinary user (nobody, through setpriv, when the suite runs as root).
tidlox_add_test(tst_CaseCodeOpenFoam SOURCES tst_CaseCodeOpenFoam.cpp LIBS tidlox_project LABELS openfoam TIMEOUT 600)
