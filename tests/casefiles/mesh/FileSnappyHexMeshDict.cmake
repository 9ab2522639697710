tidlox_add_test(tst_FileSnappyHexMeshDict SOURCES tst_FileSnappyHexMeshDict.cpp SnappyPages.h LIBS tidlox_casefiles)
tidlox_add_test(tst_FileSnappyHexMeshDictOpenFoam SOURCES tst_FileSnappyHexMeshDictOpenFoam.cpp SnappyPages.h
                LIBS tidlox_casefiles LABELS openfoam TIMEOUT 600)
