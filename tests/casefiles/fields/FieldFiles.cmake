tidlox_add_test(tst_FieldFiles SOURCES tst_FieldFiles.cpp FieldFilesKit.h LIBS tidlox_pagekits)
tidlox_add_test(tst_FieldFilesOpenFoam SOURCES tst_FieldFilesOpenFoam.cpp FieldFilesKit.h LIBS tidlox_pagekits
                LABELS openfoam TIMEOUT 600)
