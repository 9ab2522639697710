tidlox_add_test(tst_MyTree SOURCES tst_MyTree.cpp LIBS tidlox_widgets DISPLAY)
