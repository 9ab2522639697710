tidlox_add_test(tst_MainTIDLOXReceivedCode SOURCES tst_MainTIDLOXReceivedCode.cpp RunAgainKit.h FailedStepsKit.h FlumeJourney.h
                MainTIDLOXTestAccess.h LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 600)
target_include_directories(tst_MainTIDLOXReceivedCode PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
