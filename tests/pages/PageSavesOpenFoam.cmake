tidlox_add_test(tst_PageSavesOpenFoam SOURCES tst_PageSavesOpenFoam.cpp TutorialPages.h
                LIBS tidlox_pagekits tidlox_project LABELS openfoam TIMEOUT 600)
target_include_directories(tst_PageSavesOpenFoam PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
