tidlox_add_test(tst_FieldFiles SOURCES tst_FieldFiles.cpp FieldFilesKit.h LIBS tidlox_casefiles)
