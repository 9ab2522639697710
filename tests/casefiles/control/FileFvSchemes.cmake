tidlox_add_test(tst_FileFvSchemes SOURCES tst_FileFvSchemes.cpp LIBS tidlox_pagekits LABELS unit)
