tidlox_add_test(tst_MainTIDLOXNewProjectRefused SOURCES tst_MainTIDLOXNewProjectRefused.cpp ProjectWindowSuite.h MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY NO_LEAK_CHECK OWN_MOUNTS)
