// The commands and code a received case's dictionaries make OpenFOAM run,
// in each form a dictionary may hold them: found where OpenFOAM would run
// them, named as the question names them, and nothing found in comments or
// in what only looks alike.

#include "CaseCode.h"
#include "GoldenFile.h"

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

} // namespace

class tst_CaseCode : public QObject
{
    Q_OBJECT

private slots:
    void found_data();
    void found();
    void consentFollowsWhatRuns();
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
}

// Each file read as OpenFOAM reads it; a line each, in the files' order.
void tst_CaseCode::found()
{
    QFETCH(Files, files);
    QFETCH(bool, solver);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(writeCase(dir.path(), files));

    QStringList read = {QStringLiteral("system/controlDict"), QStringLiteral("system/blockMeshDict")};
    read += CaseCode::filesOf(dir.path(), QStringLiteral("0"));
    QStringList shown;
    for (const CaseCode::Found &code : CaseCode::in(dir.path(), read, solver))
        shown.append(code.line());
    QCOMPARE(shown, lines);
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
}

QTEST_GUILESS_MAIN(tst_CaseCode)
#include "tst_CaseCode.moc"
