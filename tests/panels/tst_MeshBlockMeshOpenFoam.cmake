tidlox_add_test(tst_MeshBlockMeshOpenFoam SOURCES tst_MeshBlockMeshOpenFoam.cpp LIBS tidlox_panelsupport
                LABELS openfoam DISPLAY NO_LEAK_CHECK TIMEOUT 900)
target_include_directories(tst_MeshBlockMeshOpenFoam PRIVATE ${PROJECT_SOURCE_DIR}/tests/project)
