tidlox_add_test(tst_DictionaryTextTutorials SOURCES tst_DictionaryTextTutorials.cpp LIBS tidlox_core
                LABELS openfoam TIMEOUT 1200)
