tidlox_add_test(tst_MainTIDLOXJourney SOURCES tst_MainTIDLOXJourney.cpp MainTIDLOXTestAccess.h FlumeJourney.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MainTIDLOXJourney PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
