tidlox_add_test(tst_ResourceCollection SOURCES tst_ResourceCollection.cpp
                LIBS tidlox_form tidlox_artwork LABELS unit)
