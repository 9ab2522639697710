tidlox_add_test(tst_PhysicsFilesRun SOURCES tst_PhysicsFilesRun.cpp PhysicsTestKit.h LIBS tidlox_pagekits LABELS openfoam TIMEOUT 600)
