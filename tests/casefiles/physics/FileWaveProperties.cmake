tidlox_add_test(tst_FileWaveProperties SOURCES tst_FileWaveProperties.cpp WavePage.h LIBS tidlox_casefiles)
tidlox_add_test(tst_WaveRuns SOURCES tst_WaveRuns.cpp WavePage.h LIBS tidlox_casefiles LABELS openfoam TIMEOUT 900)
