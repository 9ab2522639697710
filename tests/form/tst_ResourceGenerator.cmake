tidlox_add_test(tst_ResourceGenerator SOURCES tst_ResourceGenerator.cpp
                LIBS tidlox_artwork tidlox_form LABELS unit)
target_compile_definitions(tst_ResourceGenerator PRIVATE
    TIDLOX_RESOURCEGEN="$<TARGET_FILE:tidlox_resourcegen>"
    TIDLOX_COLLECTION_QRC="${PROJECT_SOURCE_DIR}/src/form/tidlox.qrc")
add_dependencies(tst_ResourceGenerator tidlox_resourcegen)
