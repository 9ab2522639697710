tidlox_add_test(tst_FileG SOURCES tst_FileG.cpp PhysicsTestKit.h LIBS tidlox_pagekits)
