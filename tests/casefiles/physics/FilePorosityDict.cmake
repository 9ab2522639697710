tidlox_add_test(tst_FilePorosityDict SOURCES tst_FilePorosityDict.cpp LIBS tidlox_pagekits)
tidlox_add_test(tst_FileSetFieldsDict SOURCES tst_FileSetFieldsDict.cpp LIBS tidlox_pagekits)
tidlox_add_test(tst_InitialFieldsRun SOURCES tst_InitialFieldsRun.cpp LIBS tidlox_pagekits
    LABELS openfoam TIMEOUT 600)
