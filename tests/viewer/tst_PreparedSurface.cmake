# The STL reader (in the core) makes the twins; the box surface comes from the support headers.
tidlox_add_test(tst_PreparedSurface SOURCES tst_PreparedSurface.cpp LIBS tidlox_viewer tidlox_testsupport LABELS unit)
