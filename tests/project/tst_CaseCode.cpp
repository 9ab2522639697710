// The commands and code a received case's dictionaries make OpenFOAM run,
// in each form a dictionary may hold them: found where OpenFOAM would run
// them, named as the question names them, and nothing found in comments or
// in what only looks alike.

#include "CaseCode.h"
#include "GoldenFile.h"
#include "SharedConstants.h"
#include "StepContract.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Head = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n}\n");

// "relative path" to text: the files a case holds.
using Files = QMap<QString, QString>;

QString controlDict(const QString &functions)
{
    return Head + QStringLiteral("application interFoam;\nendTime 1;\n\nfunctions\n{\n") + functions
           + QStringLiteral("}\n");
}

QString field(const QString &internal, const QString &inlet)
{
    return Head + QStringLiteral("dimensions [0 1 -1 0 0 0 0];\ninternalField ") + internal
           + QStringLiteral(";\nboundaryField\n{\n    inlet\n    {\n") + inlet
           + QStringLiteral("    }\n    outlet\n    {\n        type zeroGradient;\n    }\n}\n");
}

const QString SystemCall = QStringLiteral("    housekeeping\n    {\n        type systemCall;\n"
                                          "        libs (\"libutilityFunctionObjects.so\");\n"
                                          "        executeCalls ( \"touch ran\" );\n"
                                          "        endCalls ( \"rm -rf done\" );\n    }\n");

bool writeCase(const QString &folder, const Files &files)
{
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString path = QDir(folder).filePath(file.key());
        if (!QDir().mkpath(QFileInfo(path).path()) || !GoldenFile::write(path, file.value()))
            return false;
    }
    return true;
}

// A mesh's boundary file as blockMesh writes it: its patches in a list without a name.
QString boundary(const QString &inletEntries)
{
    return Head + QStringLiteral("2\n(\n    inlet\n    {\n        type            patch;\n") + inletEntries
           + QStringLiteral("        startFace       10;\n    }\n    outlet\n    {\n        type            patch;\n"
                            "        nFaces          2;\n        startFace       12;\n    }\n)\n");
}

} // namespace

class tst_CaseCode : public QObject
{
    Q_OBJECT

private slots:
    void found_data();
    void found();
    void consentFollowsWhatRuns();
    void everyStepReadsItsFiles_data();
    void everyStepReadsItsFiles();
};

void tst_CaseCode::found_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("solver"); // the step is the solver, which runs function objects
    QTest::addColumn<QStringList>("lines");

    const QString found = QStringLiteral("system/controlDict, functions/housekeeping (systemCall): "
                                         "executeCalls (\"touch ran\"); endCalls (\"rm -rf done\")");
    QTest::newRow("systemCall function object")
        << Files{{"system/controlDict", controlDict(SystemCall)}} << true << QStringList{found};
    // Only the solver runs function objects (v1912's utilities load none).
    QTest::newRow("systemCall function object, a utility")
        << Files{{"system/controlDict", controlDict(SystemCall)}} << false << QStringList();
    QTest::newRow("systemCall read from an included file")
        << Files{{"system/controlDict", controlDict("    #include \"housekeeping\"\n")},
                 {"system/housekeeping", SystemCall}}
        << true << QStringList{found};
    QTest::newRow("commented out")
        << Files{{"system/controlDict", controlDict("//" + QString(SystemCall).replace("\n", "\n//") + "\n/*\n"
                                                    + SystemCall + "*/\n")}}
        << true << QStringList();
    QTest::newRow("coded function object")
        << Files{{"system/controlDict",
                  controlDict("    hello\n    {\n        type coded;\n        libs (\"libutilityFunctionObjects.so\");\n"
                              "        name hello;\n        codeExecute\n        #{\n            Info<< \"hi\";\n"
                              "        #};\n    }\n")}}
        << true
        << QStringList{"system/controlDict, functions/hello (coded): codeExecute #{ Info<< \"hi\"; #}"};
    // A condition compiles in every program that reads its field.
    QTest::newRow("coded boundary condition")
        << Files{{"0/U", field("uniform (0 0 0)", "        type codedFixedValue;\n        value uniform (0 0 0);\n"
                                                  "        name ramp;\n        code #{ operator==(vector(1, 0, 0)); #};\n")}}
        << false << QStringList{"0/U, boundaryField/inlet (codedFixedValue): code #{ operator==(vector(1, 0, 0)); #}"};
    QTest::newRow("#codeStream value")
        << Files{{"0/U", field("#codeStream\n{\n    code #{ os << \"uniform (0 0 0)\"; #};\n}",
                               "        type fixedValue;\n        value uniform (0 0 0);\n")}}
        << false
        << QStringList{"0/U, internalField (#codeStream): #codeStream { code #{ os << \"uniform (0 0 0)\"; #}; }"};
    QTest::newRow("#codeStream standing for entries")
        << Files{{"system/blockMeshDict", Head + "#codeStream\n{\n    code #{ os << \"scale 1;\"; #};\n}\n"}}
        << false << QStringList{"system/blockMeshDict, line 7 (#codeStream)"};
    QTest::newRow("#calc value")
        << Files{{"system/blockMeshDict", Head + "half 0.5;\nscale #calc \"2*$half\";\n"}} << false
        << QStringList{"system/blockMeshDict, scale (#calc): #calc \"2*$half\""};
    // What only looks alike runs nothing.
    QTest::newRow("OpenFOAM's own function objects, a word in a string")
        << Files{{"system/controlDict",
                  controlDict("    probes\n    {\n        type probes;\n        fields (p);\n"
                              "        probeLocations ((0 0 0));\n    }\n    note \"not coded, no systemCall\";\n")},
                 {"0/U", field("uniform (0 0 0)", "        type fixedValue;\n        value uniform (0 0 0);\n")}}
        << true << QStringList();
    QTest::newRow("a missing file") << Files() << true << QStringList();

    // Libraries: every program loads controlDict's; a function object's only the solver.
    const QString library = "system/controlDict, libs (library): lib/libwaves.so (<case>/lib/libwaves.so)";
    QTest::newRow("a library shipped with the case, a utility")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/libwaves.so\");")},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList{library};
    QTest::newRow("a library by $FOAM_CASE")
        << Files{{"system/controlDict",
                  controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"$FOAM_CASE/lib/libwaves.so\");")},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): $FOAM_CASE/lib/libwaves.so (<case>/lib/libwaves.so)"};
    QTest::newRow("a library not there runs nothing")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/none.so\");")}}
        << false << QStringList();
    QTest::newRow("OpenFOAM's own libraries, by name and by path")
        << Files{{"system/controlDict",
                  controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"libsampling.so\" \"sampling\" "
                                                        "\"<own>/libsampling.so\");")}}
        << false << QStringList();
    QTest::newRow("a library named plainly that OpenFOAM does not have")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"libwaves2Foam.so\");")}}
        << false << QStringList{"system/controlDict, libs (library): libwaves2Foam.so"};
    const QString probes = "    probes\n    {\n        type probes;\n        libs (\"lib/libwaves.so\");\n"
                           "        fields (p);\n        probeLocations ((0 0 0));\n    }\n";
    QTest::newRow("a function object's library, a utility")
        << Files{{"system/controlDict", controlDict(probes)}, {"lib/libwaves.so", "code"}} << false << QStringList();
    QTest::newRow("a function object's library, the solver")
        << Files{{"system/controlDict", controlDict(probes)}, {"lib/libwaves.so", "code"}} << true
        << QStringList{"system/controlDict, functions/probes/libs (library): lib/libwaves.so (<case>/lib/libwaves.so)"};
    // The mesh's patches stand in a list without a name, which the reading passes over.
    QTest::newRow("#codeStream in a patch of the boundary file")
        << Files{{"constant/polyMesh/boundary",
                  boundary("        nFaces          #codeStream { code #{ os << 2; #}; };\n")}}
        << false << QStringList{"constant/polyMesh/boundary, inlet/nFaces (#codeStream): #codeStream { code #{ os << 2; #}; }"};
    QTest::newRow("a plain boundary file") << Files{{"constant/polyMesh/boundary", boundary("        nFaces 2;\n")}}
                                           << false << QStringList();
    QTest::newRow("#calc in a file controlDict includes")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "#include \"times\"")},
                 {"system/times", "half 0.5;\nendTime #calc \"2*$half\";\n"}}
        << false << QStringList{"system/controlDict, endTime (#calc): #calc \"2*$half\""};
}

// Each file read as OpenFOAM reads it; a line each, in the files' order.
void tst_CaseCode::found()
{
    QFETCH(Files, files);
    QFETCH(bool, solver);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    // OpenFOAM's own libraries stand outside the case.
    const QString own = dir.filePath(QStringLiteral("own"));
    const QString caseFolder = dir.filePath(QStringLiteral("case"));
    QVERIFY(writeCase(own, {{"libsampling.so", "OpenFOAM's"}, {"libutilityFunctionObjects.so", "OpenFOAM's"}}));
    Files written;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        written.insert(file.key(), QString(file.value()).replace("<own>", own));
    QVERIFY(QDir().mkpath(caseFolder));
    QVERIFY(writeCase(caseFolder, written));

    QStringList read = {QStringLiteral("system/controlDict"), QStringLiteral("system/blockMeshDict"),
                        QStringLiteral("constant/polyMesh/boundary")};
    read += CaseCode::filesOf(caseFolder, QStringLiteral("0"));
    QStringList shown;
    for (const CaseCode::Found &code : CaseCode::in(caseFolder, read, solver, {own}))
        shown.append(code.line());
    QCOMPARE(shown, QStringList(lines).replaceInStrings("<case>", caseFolder));
}

// The consent covers what runs: a command changed since, or the same one in
// another case, is asked about again; the same one read again is not.
void tst_CaseCode::consentFollowsWhatRuns()
{
    QTemporaryDir dir;
    const QString caseA = dir.filePath(QStringLiteral("a"));
    const QString caseB = dir.filePath(QStringLiteral("b"));
    const QStringList read = {QStringLiteral("system/controlDict")};
    const auto key = [&read](const QString &folder) {
        const QList<CaseCode::Found> found = CaseCode::in(folder, read, true);
        return found.size() == 1 ? found.first().consentKey(folder) : QString();
    };
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(SystemCall)}}));
    QVERIFY(writeCase(caseB, {{"system/controlDict", controlDict(SystemCall)}}));
    const QString first = key(caseA);
    QVERIFY(first.startsWith(caseA + "/system/controlDict|functions/housekeeping|"));

    // Saved again by a page, one key changed beside it: the same command.
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(SystemCall).replace("endTime 1;", "endTime 2;")}}));
    QCOMPARE(key(caseA), first);
    QVERIFY(key(caseB) != first);
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(QString(SystemCall).replace("touch ran", "touch ran; rm x"))}}));
    QVERIFY(!key(caseA).isEmpty());
    QVERIFY(key(caseA) != first);

    // A library is asked about again once its bytes changed (built anew), not when only its dictionary did.
    const QString libraryCase = dir.filePath(QStringLiteral("c"));
    const QString libs = controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/libwaves.so\");");
    QVERIFY(writeCase(libraryCase, {{"system/controlDict", libs}, {"lib/libwaves.so", "first build"}}));
    const QString library = key(libraryCase);
    QVERIFY(library.startsWith(libraryCase + "/system/controlDict|libs|"));
    QVERIFY(writeCase(libraryCase, {{"system/controlDict", QString(libs).replace("endTime 1;", "endTime 2;")}}));
    QCOMPARE(key(libraryCase), library);
    QVERIFY(writeCase(libraryCase, {{"lib/libwaves.so", "second build"}}));
    QVERIFY(!key(libraryCase).isEmpty());
    QVERIFY(key(libraryCase) != library);
}

void tst_CaseCode::everyStepReadsItsFiles_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("parallel");
    for (const StepContract &row : StepContract::rows()) {
        QTest::newRow(qPrintable(row.code)) << row.code << false;
        if (row.reads & StepContract::Pieces)
            QTest::newRow(qPrintable(row.code + QStringLiteral(" in parallel"))) << row.code << true;
    }
}

// Each step's row of the step table names the files its program reads, and
// the scan before it finds a #calc in each of those, and in no other: the
// run every dictionary of system and constant, a step that reads the mesh
// every file of constant/polyMesh (its sets and zones too, not a
// blockMeshDict kept there), setFields all of 0.orig it copies, decomposePar
// and the run all of the time the run starts from (in parallel, each
// piece's), and every other program the uniform/time of the time it starts
// at (0 with the later times kept out). A new row without a line here fails.
void tst_CaseCode::everyStepReadsItsFiles()
{
    QFETCH(QString, step);
    QFETCH(bool, parallel);
    const QStringList mesh = {"constant/polyMesh/boundary", "constant/polyMesh/faceZones", "constant/polyMesh/sets/inlet"};
    const QStringList numerics = {"system/controlDict", "system/fvSchemes", "system/fvSolution"};
    const QMap<QString, QStringList> expected = {
        {CodeExec.blockMesh, {"system/controlDict", "constant/polyMesh/blockMeshDict", "2.5/uniform/time"}},
        {CodeExec.surfaceFeatureExtract, {"system/controlDict", "system/surfaceFeatureExtractDict", "2.5/uniform/time"}},
        {CodeExec.snappyHexMesh, numerics + QStringList{"system/snappyHexMeshDict", "0/uniform/time"} + mesh},
        {CodeExec.checkMesh, numerics + QStringList{"2.5/uniform/time"} + mesh},
        {CodeExec.extrudeMesh, numerics + QStringList{"system/extrudeMeshDict", "0/uniform/time"} + mesh},
        {CodeExec.topoSet, QStringList{"system/controlDict", "system/topoSetDict", "2.5/uniform/time"} + mesh},
        {CodeExec.setFields, numerics + QStringList{"system/setFieldsDict", "0.orig/U", "0.orig/uniform/time"} + mesh},
        {CodeExec.decomposePar, QStringList{"system/controlDict", "system/decomposeParDict", "2.5/U", "2.5/uniform/time"} + mesh},
        {CodeExec.run, QStringList{"system/blockMeshDict", "system/controlDict", "system/decomposeParDict", "system/fvSchemes",
                        "system/fvSolution", "system/setFieldsDict", "system/snappyHexMeshDict",
                        "system/surfaceFeatureExtractDict", "system/extrudeMeshDict", "system/topoSetDict",
                        "constant/dynamicMeshDict", "constant/transportProperties", "2.5/U", "2.5/uniform/time"} + mesh},
        {QStringLiteral("cleanCase"), {}},
    };
    QVERIFY2(expected.contains(step), "a step without the files its program reads");
    QStringList files = expected.value(step);
    if (parallel)
        files.replaceInStrings(QRegularExpression("^(constant/polyMesh/.*|2.5/.*)$"), "processor0/\\1");

    // Every file holds a #calc; blockMesh reads constant/polyMesh's dictionary in place of system's.
    QTemporaryDir dir;
    const QString calc = Head + QStringLiteral("half 0.5;\nvalue #calc \"2*$half\";\n");
    Files all;
    for (const char *name : {"system/controlDict", "system/blockMeshDict", "constant/polyMesh/blockMeshDict",
                             "system/fvSchemes", "system/fvSolution", "system/surfaceFeatureExtractDict",
                             "system/snappyHexMeshDict", "system/extrudeMeshDict", "system/topoSetDict",
                             "system/setFieldsDict", "system/decomposeParDict", "constant/transportProperties",
                             "constant/dynamicMeshDict", "constant/polyMesh/faceZones", "constant/polyMesh/sets/inlet",
                             "0.orig/U", "0.orig/uniform/time", "0/U", "0/uniform/time", "2.5/U", "2.5/uniform/time",
                             "processor0/2.5/U", "processor0/2.5/uniform/time", "processor0/0/U",
                             "processor0/constant/polyMesh/faceZones", "processor0/constant/polyMesh/sets/inlet",
                             "1.5/U", "1.5/uniform/time", "constant/triSurface/notes"})
        all.insert(name, calc);
    all.insert("constant/polyMesh/boundary", boundary("        nFaces #calc \"1+1\";\n"));
    all.insert("processor0/constant/polyMesh/boundary", boundary("        nFaces #calc \"1+1\";\n"));
    QVERIFY(writeCase(dir.path(), all));

    const StepContract row = StepContract::of(step);
    QStringList found;
    for (const CaseCode::Found &code : CaseCode::in(dir.path(), row.filesRead(dir.path(), "2.5", parallel), false))
        found.append(code.file);
    found.removeDuplicates();
    files.sort();
    found.sort();
    QCOMPARE(found, files);
}

QTEST_GUILESS_MAIN(tst_CaseCode)
#include "tst_CaseCode.moc"
