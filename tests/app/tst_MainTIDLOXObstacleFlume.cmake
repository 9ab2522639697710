tidlox_add_test(tst_MainTIDLOXObstacleFlume SOURCES tst_MainTIDLOXObstacleFlume.cpp MainTIDLOXTestAccess.h FlumeJourney.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MainTIDLOXObstacleFlume PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
