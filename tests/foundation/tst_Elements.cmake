tidlox_add_test(tst_Elements SOURCES tst_Elements.cpp LIBS tidlox_widgets DISPLAY)
