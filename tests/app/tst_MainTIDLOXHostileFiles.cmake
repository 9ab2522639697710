tidlox_add_test(tst_MainTIDLOXHostileFiles SOURCES tst_MainTIDLOXHostileFiles.cpp MainTIDLOXTestAccess.h ReceivedCase.h
                LIBS tidlox_app tidlox_panelsupport DISPLAY NO_LEAK_CHECK TIMEOUT 240)
target_include_directories(tst_MainTIDLOXHostileFiles PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
