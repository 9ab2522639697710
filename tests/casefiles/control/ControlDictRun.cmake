tidlox_add_test(tst_ControlDictRun SOURCES tst_ControlDictRun.cpp LIBS tidlox_pagekits LABELS openfoam TIMEOUT 600)
