tidlox_add_test(tst_MainTIDLOXForm SOURCES tst_MainTIDLOXForm.cpp FormDump.h FormDump.cpp
                LIBS tidlox_form LABELS gui DISPLAY)
