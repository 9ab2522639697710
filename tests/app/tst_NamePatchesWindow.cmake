tidlox_add_test(tst_NamePatchesWindow SOURCES tst_NamePatchesWindow.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY)
