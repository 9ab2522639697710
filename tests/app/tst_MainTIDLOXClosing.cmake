tidlox_add_test(tst_MainTIDLOXClosing SOURCES tst_MainTIDLOXClosing.cpp CommandsSession.h MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXClosing PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
