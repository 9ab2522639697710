tidlox_add_test(tst_SupportFunctionsWidgets SOURCES tst_SupportFunctionsWidgets.cpp save_icons.qrc
                LIBS tidlox_widgets DISPLAY)
