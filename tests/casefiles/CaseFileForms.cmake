tidlox_add_test(tst_CaseFileForms SOURCES tst_CaseFileForms.cpp DictionaryForms.h LIBS tidlox_pagekits
                LABELS openfoam TIMEOUT 1200)
