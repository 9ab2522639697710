tidlox_add_test(tst_MainTIDLOXLayout SOURCES tst_MainTIDLOXLayout.cpp MainTIDLOXTestAccess.h
                LIBS tidlox_app tidlox_panelsupport tidlox_pagekits DISPLAY NO_LEAK_CHECK)
target_include_directories(tst_MainTIDLOXLayout PRIVATE ${PROJECT_SOURCE_DIR}/tests/panels)
