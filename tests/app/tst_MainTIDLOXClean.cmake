tidlox_add_test(tst_MainTIDLOXClean SOURCES tst_MainTIDLOXClean.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXClean PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
