tidlox_add_test(tst_FileBlockMeshDict SOURCES tst_FileBlockMeshDict.cpp BlockMeshPage.h LIBS tidlox_casefiles)
tidlox_add_test(tst_FileBlockMeshDictOpenFoam SOURCES tst_FileBlockMeshDictOpenFoam.cpp BlockMeshPage.h
                LIBS tidlox_casefiles LABELS openfoam TIMEOUT 600)
