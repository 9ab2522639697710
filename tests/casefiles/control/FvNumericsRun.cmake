tidlox_add_test(tst_FvNumericsRun SOURCES tst_FvNumericsRun.cpp LIBS tidlox_pagekits LABELS openfoam TIMEOUT 600)
