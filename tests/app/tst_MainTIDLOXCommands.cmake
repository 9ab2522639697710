tidlox_add_test(tst_MainTIDLOXCommands SOURCES tst_MainTIDLOXCommands.cpp CommandsSession.h MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXCommands PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
