tidlox_add_test(tst_SharedConstants SOURCES tst_SharedConstants.cpp LIBS tidlox_core LABELS unit)
