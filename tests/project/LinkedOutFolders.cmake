# Every row of the step table with each folder it writes linked out of the
# project, on a stand-in program; real blockMesh on a linked mesh.
tidlox_add_test(tst_LinkedOutFolders SOURCES tst_LinkedOutFolders.cpp LIBS tidlox_project LABELS openfoam)
