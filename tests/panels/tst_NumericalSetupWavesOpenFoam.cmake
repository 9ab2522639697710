tidlox_add_test(tst_NumericalSetupWavesOpenFoam SOURCES tst_NumericalSetupWavesOpenFoam.cpp NumericalSetupKit.h WavePageUser.h
                TurbulencePageUser.h LIBS tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
# The tutorials copied as a user receives them (ReceivedCase.h).
target_include_directories(tst_NumericalSetupWavesOpenFoam PRIVATE ${PROJECT_SOURCE_DIR}/tests/app)
