tidlox_add_test(tst_NumericalSetupWaveProp SOURCES tst_NumericalSetupWaveProp.cpp NumericalSetupKit.h WavePageUser.h
                LIBS tidlox_panelsupport tidlox_pagekits DISPLAY NO_LEAK_CHECK)
