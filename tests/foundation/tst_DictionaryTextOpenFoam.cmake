tidlox_add_test(tst_DictionaryTextOpenFoam SOURCES tst_DictionaryTextOpenFoam.cpp LIBS tidlox_core LABELS openfoam
                TIMEOUT 300)
