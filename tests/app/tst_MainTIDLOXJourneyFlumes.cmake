tidlox_add_test(tst_MainTIDLOXJourneyFlumes SOURCES tst_MainTIDLOXJourneyFlumes.cpp MainTIDLOXTestAccess.h FlumeJourney.h
                LIBS tidlox_app tidlox_panelsupport LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MainTIDLOXJourneyFlumes PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
