# Reads 2.2 GB of a sparse file twice: a few seconds with the sanitizers.
tidlox_add_test(tst_ReadersLongLine SOURCES tst_ReadersLongLine.cpp LIBS tidlox_project LABELS unit)
