tidlox_add_test(tst_MyTbl SOURCES tst_MyTbl.cpp LIBS tidlox_widgets DISPLAY)
