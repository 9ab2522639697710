tidlox_add_test(tst_NumericalSetupTurbulence SOURCES tst_NumericalSetupTurbulence.cpp NumericalSetupKit.h
                TurbulencePageUser.h LIBS tidlox_panelsupport tidlox_pagekits DISPLAY NO_LEAK_CHECK)
