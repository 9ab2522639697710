tidlox_add_test(tst_MainTIDLOXLeftRunning SOURCES tst_MainTIDLOXLeftRunning.cpp RunAgainKit.h FailedStepsKit.h FlumeJourney.h
                MainTIDLOXTestAccess.h LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MainTIDLOXLeftRunning PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
