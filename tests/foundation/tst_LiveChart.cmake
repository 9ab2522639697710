tidlox_add_test(tst_LiveChart SOURCES tst_LiveChart.cpp LIBS tidlox_widgets LABELS unit)
