# Kills an STL import at spread points, copy included, and opens the project
# after each: it runs itself as the importing program.
tidlox_add_test(tst_StlImportKill SOURCES tst_StlImportKill.cpp LIBS tidlox_project LABELS unit)
