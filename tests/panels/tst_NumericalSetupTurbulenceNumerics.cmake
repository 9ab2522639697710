tidlox_add_test(tst_NumericalSetupTurbulenceNumerics SOURCES tst_NumericalSetupTurbulenceNumerics.cpp NumericalSetupKit.h
                TurbulencePageUser.h LIBS tidlox_panelsupport tidlox_pagekits DISPLAY NO_LEAK_CHECK)
