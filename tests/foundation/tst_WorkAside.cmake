tidlox_add_test(tst_WorkAside SOURCES tst_WorkAside.cpp LIBS tidlox_widgets DISPLAY)
