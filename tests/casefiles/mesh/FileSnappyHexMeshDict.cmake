tidlox_add_test(tst_FileSnappyHexMeshDict SOURCES tst_FileSnappyHexMeshDict.cpp LIBS tidlox_pagekits)
tidlox_add_test(tst_FileSnappyHexMeshDictOpenFoam SOURCES tst_FileSnappyHexMeshDictOpenFoam.cpp
                LIBS tidlox_pagekits LABELS openfoam TIMEOUT 600)
