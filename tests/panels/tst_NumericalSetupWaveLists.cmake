tidlox_add_test(tst_NumericalSetupWaveLists SOURCES tst_NumericalSetupWaveLists.cpp WavePropPages.h NumericalSetupKit.h WavePageUser.h
                LIBS tidlox_panelsupport tidlox_pagekits DISPLAY NO_LEAK_CHECK)
