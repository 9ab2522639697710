tidlox_add_test(tst_FilePorosityDict SOURCES tst_FilePorosityDict.cpp PorousPages.h LIBS tidlox_casefiles)
tidlox_add_test(tst_FileSetFieldsDict SOURCES tst_FileSetFieldsDict.cpp PorousPages.h LIBS tidlox_casefiles)
tidlox_add_test(tst_InitialFieldsRun SOURCES tst_InitialFieldsRun.cpp PorousPages.h LIBS tidlox_casefiles
    LABELS openfoam TIMEOUT 600)
