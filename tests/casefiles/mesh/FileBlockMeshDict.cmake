tidlox_add_test(tst_FileBlockMeshDict SOURCES tst_FileBlockMeshDict.cpp LIBS tidlox_pagekits)
tidlox_add_test(tst_FileBlockMeshDictOpenFoam SOURCES tst_FileBlockMeshDictOpenFoam.cpp
                LIBS tidlox_pagekits LABELS openfoam TIMEOUT 600)
