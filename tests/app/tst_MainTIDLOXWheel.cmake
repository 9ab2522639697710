tidlox_add_test(tst_MainTIDLOXWheel SOURCES tst_MainTIDLOXWheel.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport LABELS gui DISPLAY)
target_include_directories(tst_MainTIDLOXWheel PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
