tidlox_add_test(tst_MainTIDLOXFailedSteps SOURCES tst_MainTIDLOXFailedSteps.cpp MainTIDLOXTestAccess.h FlumeJourney.h BoxWatcher.h FailedStepsKit.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MainTIDLOXFailedSteps PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
