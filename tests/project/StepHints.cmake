tidlox_add_test(tst_StepHints SOURCES tst_StepHints.cpp LIBS tidlox_project)
