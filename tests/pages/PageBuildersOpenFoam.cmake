tidlox_add_test(tst_PageBuildersOpenFoam SOURCES tst_PageBuildersOpenFoam.cpp TutorialPages.h
                LIBS tidlox_pagekits tidlox_project LABELS openfoam TIMEOUT 900)
# The tutorials copied as a user receives them (ReceivedCase.h).
target_include_directories(tst_PageBuildersOpenFoam PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
