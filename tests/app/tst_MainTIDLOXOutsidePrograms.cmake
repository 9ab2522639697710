tidlox_add_test(tst_MainTIDLOXOutsidePrograms SOURCES tst_MainTIDLOXOutsidePrograms.cpp CommandsSession.h MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXOutsidePrograms PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
