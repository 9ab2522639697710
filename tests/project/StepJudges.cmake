# Every judge that undoes what a step made, against who made what it judges:
# this window, the user, a received project, a window killed mid-step. Stand-in
# utilities, a real mesh made once by blockMesh; it runs itself as the window
# it kills.
tidlox_add_test(tst_StepJudges SOURCES tst_StepJudges.cpp LIBS tidlox_project LABELS openfoam TIMEOUT 900)
