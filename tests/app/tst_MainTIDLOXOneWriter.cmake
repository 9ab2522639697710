tidlox_add_test(tst_MainTIDLOXOneWriter SOURCES tst_MainTIDLOXOneWriter.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK OWN_MOUNTS)
target_include_directories(tst_MainTIDLOXOneWriter PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
