# Precompiled headers for the test build (GCC only).
#
# Most of a source's compile time went to parsing the same Qt headers again.
# The test build parses them once per kind of target: four small host targets
# each precompile one set, and every other target reuses the set of its kind:
#
#   core          Qt Core and Gui (tidlox_core and what builds on it alone)
#   widgets       core + Qt Widgets
#   tests_core    core + QtTest, without widgets
#   tests_widgets widgets + QtTest
#
# GCC refuses a precompiled header made with a macro its user does not define
# (it then parses the headers as text and warns, -Winvalid-pch). So a host
# defines only the Qt macros every user of its kind defines (QT_CORE_LIB,
# QT_GUI_LIB, QT_WIDGETS_LIB, QT_TESTLIB_LIB, QT_TESTCASE_BUILDDIR), which is
# why the sets live in hosts of their own and not in one of the libraries
# (a shared library defines <name>_EXPORTS).
#
# The core set holds no widget header, and its host compiles behind the core
# guard: a core source that includes a widget header still stops the build.
# It holds none of our own headers either: its users include the artwork,
# which does not link the core library they need.
# Included at the end of the top CMakeLists.txt, once every target exists.
# The application as users build it (tests off) and the fuzz build (clang)
# parse every header as before, which also proves each source includes what
# it uses.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND TIDLOX_BUILD_TESTS)
    set(pch_default ON)
else()
    set(pch_default OFF)
endif()
option(TIDLOX_PRECOMPILED_HEADERS "Precompile the Qt headers (GCC; the test build)" ${pch_default})

set(TIDLOX_PCH_STD <algorithm> <cmath> <functional> <limits> <map> <memory> <utility> <vector>)
set(TIDLOX_PCH_CORE
    <QByteArray> <QDateTime> <QDir> <QDirIterator> <QElapsedTimer> <QFile> <QFileInfo> <QHash> <QList>
    <QLocale> <QMap> <QMutex> <QObject> <QPointer> <QProcess> <QRegularExpression> <QSaveFile> <QSet>
    <QSharedPointer> <QString> <QStringList> <QTemporaryDir> <QTextStream> <QThread> <QTimer> <QVariant>
    <QVector>
    <QBrush> <QColor> <QFont> <QIcon> <QImage> <QVector3D>)
set(TIDLOX_PCH_WIDGETS
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QGridLayout> <QGroupBox> <QHeaderView>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPushButton> <QScrollArea> <QTableWidget>
    <QTextBrowser> <QTreeWidget> <QWidget>)
# The widest of our own headers, for every set but the core one; they need
# the core library.
set(foundation ${PROJECT_SOURCE_DIR}/src/foundation)
set(TIDLOX_PCH_OWN_CORE ${foundation}/SharedConstants.h ${foundation}/SupportFunctions.h ${foundation}/MyFile.h)
set(TIDLOX_PCH_OWN_WIDGETS ${foundation}/Elements.h ${foundation}/MyTree.h ${foundation}/MyTbl.h)

# tidlox_pch_host(<kind> LIBS <Qt targets> HEADERS <headers> [GUARDED])
function(tidlox_pch_host kind)
    cmake_parse_arguments(H "GUARDED" "" "LIBS;HEADERS" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Host of the precompiled headers \"${kind}\".\n")
    add_library(tidlox_pch_${kind} OBJECT ${source})
    set_target_properties(tidlox_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(tidlox_pch_${kind} PRIVATE ${H_LIBS})
    if(H_GUARDED)
        target_include_directories(tidlox_pch_${kind} BEFORE PRIVATE ${TIDLOX_CORE_GUARD_DIR})
    endif()
    target_precompile_headers(tidlox_pch_${kind} PRIVATE ${H_HEADERS})
endfunction()

if(TIDLOX_PRECOMPILED_HEADERS)
    tidlox_pch_host(core GUARDED LIBS Qt5::Core Qt5::Gui HEADERS ${TIDLOX_PCH_STD} ${TIDLOX_PCH_CORE})
    tidlox_pch_host(widgets LIBS Qt5::Widgets
                    HEADERS ${TIDLOX_PCH_STD} ${TIDLOX_PCH_CORE} ${TIDLOX_PCH_WIDGETS}
                            ${TIDLOX_PCH_OWN_CORE} ${TIDLOX_PCH_OWN_WIDGETS})
    tidlox_pch_host(tests_core LIBS Qt5::Gui Qt5::Test
                    HEADERS <QtTest> ${TIDLOX_PCH_STD} ${TIDLOX_PCH_CORE} ${TIDLOX_PCH_OWN_CORE})
    tidlox_pch_host(tests_widgets LIBS Qt5::Widgets Qt5::Test
                    HEADERS <QtTest> ${TIDLOX_PCH_STD} ${TIDLOX_PCH_CORE} ${TIDLOX_PCH_WIDGETS}
                            ${TIDLOX_PCH_OWN_CORE} ${TIDLOX_PCH_OWN_WIDGETS})
endif()

# Appends to the list <out> the libraries in ARGN and every library they hand
# on (their public links; not what they link only, a generator expression).
function(_tidlox_usage_closure out)
    set(seen ${${out}})
    foreach(lib IN LISTS ARGN)
        if(lib MATCHES "^\\$<" OR NOT TARGET ${lib} OR lib IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${lib})
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(aliased)
            list(APPEND seen ${aliased})
            set(lib ${aliased})
        endif()
        get_target_property(handed_on ${lib} INTERFACE_LINK_LIBRARIES)
        if(handed_on)
            _tidlox_usage_closure(seen ${handed_on})
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives <target> the set of its kind, found from the Qt modules it compiles
# with; a target without Qt Gui gets none, nor one that needs a set with our
# own headers and does not link the core library (the main form alone).
function(_tidlox_use_precompiled_headers target)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(closure)
    if(links)
        _tidlox_usage_closure(closure ${links})
    endif()
    if(NOT "Qt5::Gui" IN_LIST closure)
        return()
    endif()
    if("Qt5::Widgets" IN_LIST closure)
        set(kind widgets)
    else()
        set(kind core)
    endif()
    if("Qt5::Test" IN_LIST closure)
        set(kind tests_${kind})
    endif()
    if(NOT kind STREQUAL "core" AND NOT "tidlox_core" IN_LIST closure)
        # Our own headers in the set need the core library.
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM tidlox_pch_${kind})
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "EXECUTABLE" AND automoc)
        # A program's sources include their own moc output, so the file moc
        # gathers the rest in is nearly always empty: loading the set there
        # would cost more than parsing it saves.
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# Every library and program defined in <dir> and the folders below it, except
# the hosts and what is left out of the build.
function(_tidlox_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT excluded
           AND NOT target MATCHES "^tidlox_pch_")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _tidlox_targets_below(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(TIDLOX_PRECOMPILED_HEADERS)
    _tidlox_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        _tidlox_use_precompiled_headers(${target})
    endforeach()
endif()
