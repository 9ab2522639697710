tidlox_add_test(tst_MyFile SOURCES tst_MyFile.cpp LIBS tidlox_foundation LABELS unit)
