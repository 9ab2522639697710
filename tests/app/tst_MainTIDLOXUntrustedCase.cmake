tidlox_add_test(tst_MainTIDLOXUntrustedCase SOURCES tst_MainTIDLOXUntrustedCase.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXUntrustedCase PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
