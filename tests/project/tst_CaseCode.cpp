// The commands and code a received case's dictionaries make OpenFOAM run,
// in each form a dictionary may hold them: found where OpenFOAM would run
// them, named as the question names them, and nothing found in comments or
// in what only looks alike.

#include "CaseCode.h"
#include "GoldenFile.h"
#include "SharedConstants.h"
#include "StepContract.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString Head = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n}\n");

// "relative path" to text: the files a case holds.
using Files = QMap<QString, QString>;

// A controlDict whose functions dictionary holds the given text, so each row can supply function
// objects.
QString controlDict(const QString &functions)
{
    return Head + QStringLiteral("application interFoam;\nendTime 1;\n\nfunctions\n{\n") + functions
           + QStringLiteral("}\n");
}

// A velocity field with the given internal value, an inlet patch of the given entries and a plain
// outlet.
QString field(const QString &internal, const QString &inlet)
{
    return Head + QStringLiteral("dimensions [0 1 -1 0 0 0 0];\ninternalField ") + internal
           + QStringLiteral(";\nboundaryField\n{\n    inlet\n    {\n") + inlet
           + QStringLiteral("    }\n    outlet\n    {\n        type zeroGradient;\n    }\n}\n");
}

// A systemCall function object with one command run at each time step and one at the end; the rows
// quote, rename or comment it by replacing parts of this text.
const QString SystemCall = QStringLiteral("    housekeeping\n    {\n        type systemCall;\n"
                                          "        libs (\"libutilityFunctionObjects.so\");\n"
                                          "        executeCalls ( \"touch ran\" );\n"
                                          "        endCalls ( \"rm -rf done\" );\n    }\n");

// A file named ".gz" is written compressed.
bool writeCase(const QString &folder, const Files &files)
{
    // The files are written in the map's key order, which is also the order the scan reports them
    // in, and each file's folders are made first.
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const QString path = QDir(folder).filePath(file.key());
        if (!QDir().mkpath(QFileInfo(path).path()) || !GoldenFile::write(path, file.value()))
            return false;
        if (!path.endsWith(".gz"))
            continue;
        // The file written plain is piped through gzip -c, and the compressed output then takes
        // its place under the same ".gz" name.
        QProcess gzip;
        gzip.setStandardInputFile(path);
        gzip.start("gzip", {"-c"});
        // A gzip still running after 30 s, or one ending with a nonzero code, fails the write.
        if (!gzip.waitForFinished(30000) || gzip.exitCode() != 0)
            return false;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(gzip.readAllStandardOutput()) <= 0)
            return false;
    }
    return true;
}

// A mesh's boundary file as blockMesh writes it: its patches in a list without a name.
QString boundary(const QString &inletEntries)
{
    // The inlet's own entries come from the caller, so a row can put a directive where nFaces
    // would stand.
    return Head + QStringLiteral("2\n(\n    inlet\n    {\n        type            patch;\n") + inletEntries
           + QStringLiteral("        startFace       10;\n    }\n    outlet\n    {\n        type            patch;\n"
                            "        nFaces          2;\n        startFace       12;\n    }\n)\n");
}

} // namespace

// Each slot builds a case in a temporary folder and checks one side of CaseCode: what it finds,
// the key its consent uses, the files each step reads, library look-up, pipes and devices, the
// byte bound with cancelling, and OpenFOAM's refusals read back out of its output.
class tst_CaseCode : public QObject
{
    Q_OBJECT

private slots:
    void found_data();
    void found();
    void consentFollowsWhatRuns();
    void everyStepReadsItsFiles_data();
    void everyStepReadsItsFiles();
    void caseUnderASystemLibraryFolder_data();
    void caseUnderASystemLibraryFolder();
    void libraryPastTheBoundAskedEveryTime();
    void pipeOrDeviceRefused_data();
    void pipeOrDeviceRefused();
    void oneBoundAndCancel();
    void refusedIn_data();
    void refusedIn();
};

// Each row gives the files of a case, whether the step is the solver, and the lines the scan is
// expected to show, in order; "<case>", "<dir>" and "<own>" are replaced by real paths in found().
void tst_CaseCode::found_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("solver"); // the step is the solver, which runs function objects
    QTest::addColumn<QStringList>("lines");

    // The line names the file, the path of keys down to the entry with its type in parentheses,
    // then both commands.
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
    // The same function object, once commented out line by line and once inside a block comment,
    // yields no finding.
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
    // A #codeStream used as a value is named by the key that holds it, with its whole text.
    QTest::newRow("#codeStream value")
        << Files{{"0/U", field("#codeStream\n{\n    code #{ os << \"uniform (0 0 0)\"; #};\n}",
                               "        type fixedValue;\n        value uniform (0 0 0);\n")}}
        << false
        << QStringList{"0/U, internalField (#codeStream): #codeStream { code #{ os << \"uniform (0 0 0)\"; #}; }"};
    // A #codeStream standing for entries has no key of its own, so it is named by its line: 7, the
    // first line after the 6-line header.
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
    // A file on the read list that does not exist is neither found nor counted as unread or
    // refused, as found() requires all three empty.
    QTest::newRow("a missing file") << Files() << true << QStringList();

    // Libraries: every program loads controlDict's; a function object's only the solver.
    const QString library = "system/controlDict, libs (library): lib/libwaves.so (<case>/lib/libwaves.so)";
    // The library in controlDict's top-level libs is named even for a utility. The path as written
    // comes first, then, in parentheses, where it resolves.
    QTest::newRow("a library shipped with the case, a utility")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/libwaves.so\");")},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList{library};
    QTest::newRow("a library by $FOAM_CASE")
        << Files{{"system/controlDict",
                  controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"$FOAM_CASE/lib/libwaves.so\");")},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): $FOAM_CASE/lib/libwaves.so (<case>/lib/libwaves.so)"};
    // A library path that resolves to no file loads nothing and is not named.
    QTest::newRow("a library not there runs nothing")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/none.so\");")}}
        << false << QStringList();
    // OpenFOAM's own folder takes the place of "<own>" in found(); its libraries count as code of
    // neither kind, whether named by file, by bare name or by path.
    QTest::newRow("OpenFOAM's own libraries, by name and by path")
        << Files{{"system/controlDict",
                  controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"libsampling.so\" \"sampling\" "
                                                        "\"<own>/libsampling.so\");")}}
        << false << QStringList();
    // A plain name found nowhere is still named, but without a resolved path in parentheses.
    QTest::newRow("a library named plainly that OpenFOAM does not have")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"libwaves2Foam.so\");")}}
        << false << QStringList{"system/controlDict, libs (library): libwaves2Foam.so"};
    const QString probes = "    probes\n    {\n        type probes;\n        libs (\"lib/libwaves.so\");\n"
                           "        fields (p);\n        probeLocations ((0 0 0));\n    }\n";
    // A function object's own libs only count when the step is the solver.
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
    // The same boundary file without any directive shows nothing.
    QTest::newRow("a plain boundary file") << Files{{"constant/polyMesh/boundary", boundary("        nFaces 2;\n")}}
                                           << false << QStringList();
    // The #calc sits in system/times, but the finding names controlDict, the file that includes
    // it, and the key endTime.
    QTest::newRow("#calc in a file controlDict includes")
        << Files{{"system/controlDict", controlDict("").replace("endTime 1;", "#include \"times\"")},
                 {"system/times", "half 0.5;\nendTime #calc \"2*$half\";\n"}}
        << false << QStringList{"system/controlDict, endTime (#calc): #calc \"2*$half\""};

    // Libraries as OpenFOAM looks them up and the loader finds them.
    const auto withLibs = [](const QString &libs) {
        // Adds the given text after endTime in a controlDict that has no function objects.
        return controlDict("").replace("endTime 1;", "endTime 1;\n" + libs);
    };
    // The quoted key is a regular expression; "l.*s" matches the look-up of "libs", and the
    // finding names the key as written.
    QTest::newRow("a pattern key the look-up of libs matches")
        << Files{{"system/controlDict", withLibs("\"l.*s\" (\"lib/libwaves.so\");")}, {"lib/libwaves.so", "code"}} << false
        << QStringList{"system/controlDict, \"l.*s\" (library): lib/libwaves.so (<case>/lib/libwaves.so)"};
    // "(lab|lobs)" does not match "libs", and ".*" does match but holds a number rather than a
    // list, so neither gives a library.
    QTest::newRow("pattern keys no look-up of a library list matches, or with no list")
        << Files{{"system/controlDict", withLibs("\"(lab|lobs)\" (\"lib/libwaves.so\");\n\".*\" 1;")},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList();
    // A name without an extension or with ".dylib" both resolve to the ".so" that is present, one
    // finding each.
    QTest::newRow("a library named without its extension, or with another")
        << Files{{"system/controlDict", withLibs("libs (\"lib/libwaves\" \"lib/libwaves.dylib\");")},
                 {"lib/libwaves.so", "code"}}
        << false
        << QStringList{"system/controlDict, libs (library): lib/libwaves (<case>/lib/libwaves.so)",
                       "system/controlDict, libs (library): lib/libwaves.dylib (<case>/lib/libwaves.so)"};
    // "../ldpath" lands in the temporary folder beside the case, which found() sets as
    // LD_LIBRARY_PATH; the bare "waves" becomes libwaves.so there.
    QTest::newRow("a plain name the loader finds on LD_LIBRARY_PATH, lib and .so added")
        << Files{{"system/controlDict", withLibs("libs (waves);")}, {"../ldpath/libwaves.so", "code"}} << false
        << QStringList{"system/controlDict, libs (library): waves (<dir>/ldpath/libwaves.so)"};
    // $PWD is taken as the case folder here, so the libs in other/libs are read and reported under
    // controlDict.
    QTest::newRow("libs of a file included through $PWD, outside system and constant")
        << Files{{"system/controlDict", withLibs("#include \"$PWD/other/libs\"")},
                 {"other/libs", "libs (\"lib/libwaves.so\");\n"},
                 {"lib/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): lib/libwaves.so (<case>/lib/libwaves.so)"};
    // WAVES comes from found()'s environment and points at a folder outside the case, both for the
    // #include and for the library path inside it.
    QTest::newRow("libs of a file included through another variable, outside the case")
        << Files{{"system/controlDict", withLibs("#include \"${WAVES}/libs\"")},
                 {"../elsewhere/libs", "libs (\"$WAVES/libwaves.so\");\n"},
                 {"../elsewhere/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): $WAVES/libwaves.so (<dir>/elsewhere/libwaves.so)"};
    // "~" expands to the HOME that found() sets to dir/home.
    QTest::newRow("a library in the home folder")
        << Files{{"system/controlDict", withLibs("libs (\"~/lib/libwaves.so\");")}, {"../home/lib/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): ~/lib/libwaves.so (<dir>/home/lib/libwaves.so)"};
    QTest::newRow("a variable the environment lacks, with a word in its place")
        << Files{{"system/controlDict", withLibs("libs (\"${NOWHERE:-lib}/libwaves.so\");")}, {"lib/libwaves.so", "code"}}
        << false << QStringList{"system/controlDict, libs (library): ${NOWHERE:-lib}/libwaves.so (<case>/lib/libwaves.so)"};
    // OpenFOAM stops at a variable its environment lacks: nothing loads.
    QTest::newRow("a variable the environment lacks")
        << Files{{"system/controlDict", withLibs("libs (\"$NOWHERE/lib/libwaves.so\");")}, {"lib/libwaves.so", "code"}}
        << false << QStringList();
    // Each of the lists a model reads is a library list: a plain key, one nested in a
    // sub-dictionary, and a pattern key matching both names.
    QTest::newRow("the lists of libraries a model loads")
        << Files{{"constant/dynamicMeshDict",
                  Head + "dynamicFvMesh dynamicMotionSolverFvMesh;\ndynamicFvMeshLibs (\"lib/libwaves.so\");\n"
                         "solver { motionSolverLibs (\"lib/libmotion.so\"); }\n"
                         "\"(dynamicFvMesh|motionSolver)Libs\" (\"lib/libboth.so\");\n"},
                 {"lib/libwaves.so", "code"}, {"lib/libmotion.so", "code"}, {"lib/libboth.so", "code"}}
        << false
        << QStringList{"constant/dynamicMeshDict, dynamicFvMeshLibs (library): lib/libwaves.so (<case>/lib/libwaves.so)",
                       "constant/dynamicMeshDict, solver/motionSolverLibs (library): lib/libmotion.so (<case>/lib/libmotion.so)",
                       "constant/dynamicMeshDict, \"(dynamicFvMesh|motionSolver)Libs\" (library): lib/libboth.so "
                       "(<case>/lib/libboth.so)"};

    // Function objects however OpenFOAM finds them.
    const QString calls = "(systemCall): executeCalls (\"touch ran\"); endCalls (\"rm -rf done\")";
    // A type written in quotes is the same systemCall.
    QTest::newRow("a systemCall type in quotes")
        << Files{{"system/controlDict", controlDict(QString(SystemCall).replace("type systemCall;", "type \"systemCall\";"))}}
        << true << QStringList{"system/controlDict, functions/housekeeping " + calls};
    // The finding's path keeps the pattern keys as written, at both levels.
    QTest::newRow("a function object named by a pattern, in functions named by one")
        << Files{{"system/controlDict", controlDict(QString(SystemCall).replace("housekeeping", "\"house.*\""))
                                            .replace("functions\n{", "\"func.*\"\n{")}}
        << true << QStringList{"system/controlDict, \"func.*\"/\"house.*\" " + calls};
    // The included file holds only the function object's entries: the text between SystemCall's
    // first "{" and its "}".
    const Files includeFunc = {{"system/controlDict", controlDict("    #includeFunc housekeeping\n")},
                               {"system/housekeeping", QString(SystemCall).section('{', 1).section('}', 0, 0)}};
    // The finding names the file #includeFunc brings in and files it under functions/housekeeping.
    QTest::newRow("a function #includeFunc brings in from the case")
        << includeFunc << true << QStringList{"system/housekeeping, functions/housekeeping " + calls};
    // A utility does not run function objects, so the same case shows nothing.
    QTest::newRow("a function #includeFunc brings in, a utility") << includeFunc << false << QStringList();

    // Compiled code wherever a program reads it.
    QTest::newRow("a stand-alone #calc at the top of controlDict")
        << Files{{"system/controlDict", controlDict("") + "#calc \"1+1\";\n"}} << false
        << QStringList{"system/controlDict, line 13 (#calc)"};
    // Even the FoamFile header of a mesh file is read for code, here under FoamFile/note.
    QTest::newRow("#calc in the header of a file of the mesh")
        << Files{{"constant/polyMesh/faceZones",
                  "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class regIOobject;\n    note #calc \"1\";\n}\n0\n()\n"}}
        << false << QStringList{"constant/polyMesh/faceZones, FoamFile/note (#calc): #calc \"1\""};
    // The start time's uniform/time is read, so a #calc there is named.
    QTest::newRow("#calc in the start time's uniform/time")
        << Files{{"0/uniform/time", Head + "value 0;\nindex 0;\nnote #calc \"1\";\n"}} << false
        << QStringList{"0/uniform/time, note (#calc): #calc \"1\""};
    // A field of numbers is read past only for a sign of code: its compressed twin as it inflates.
    QTest::newRow("a field without code, and a compressed one with")
        << Files{{"0/k", field("uniform 0", "        type zeroGradient;\n")},
                 {"0/p.gz", field("uniform 0", "        type codedFixedValue;\n        value uniform 0;\n"
                                               "        name ramp;\n        code #{ operator==(1.0); #};\n")}}
        << false << QStringList{"0/p, boundaryField/inlet (codedFixedValue): code #{ operator==(1.0); #}"};
}

// Each file read as OpenFOAM reads it, its variables from the program's
// environment; a line each, in the files' order.
void tst_CaseCode::found()
{
    // The rows' data: the case's files, whether the step is the solver, and the expected lines.
    QFETCH(Files, files);
    QFETCH(bool, solver);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    // OpenFOAM's own libraries stand outside the case.
    const QString own = dir.filePath(QStringLiteral("own"));
    const QString caseFolder = dir.filePath(QStringLiteral("case"));
    // Two library files of a few bytes stand in a folder outside the case, as OpenFOAM's own.
    QVERIFY(writeCase(own, {{"libsampling.so", "OpenFOAM's"}, {"libutilityFunctionObjects.so", "OpenFOAM's"}}));
    Files written;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        written.insert(file.key(), QString(file.value()).replace("<own>", own));
    QVERIFY(QDir().mkpath(caseFolder));
    QVERIFY(writeCase(caseFolder, written));

    // The read list is fixed, whatever files a row writes; any it lacks are simply absent.
    QStringList read = {QStringLiteral("system/controlDict"), QStringLiteral("system/blockMeshDict"),
                        QStringLiteral("constant/dynamicMeshDict"), QStringLiteral("constant/polyMesh/boundary"),
                        QStringLiteral("constant/polyMesh/faceZones")};
    read += CaseCode::filesOf(caseFolder, QStringLiteral("0"), true);
    CaseCode::Program program;
    program.caseFolder = caseFolder;
    program.ownLibraries = QStringList{own};
    program.functionObjects = solver;
    // The case is dir/case, so the rows' "../home", "../ldpath" and "../elsewhere" files land
    // where these variables point.
    program.environment = IncludedFile::Environment{{"HOME", dir.filePath("home")},
                           {"LD_LIBRARY_PATH", dir.filePath("ldpath")},
                           {"WAVES", dir.filePath("elsewhere")}};
    const CaseCode::Scan scan = CaseCode::scan(program, read);
    // Every row has to scan without refusal, unread file or cancel; on failure the refusal is
    // printed.
    QVERIFY2(scan.refused.isEmpty() && scan.unread.isEmpty() && !scan.cancelled, qPrintable(scan.refused));
    QStringList shown;
    for (const CaseCode::Found &code : scan.found)
        shown.append(code.line());
    // The placeholders in the expected lines are replaced with the paths of this run before
    // comparing.
    QCOMPARE(shown, QStringList(lines).replaceInStrings("<case>", caseFolder).replaceInStrings("<dir>", dir.path()));
}

// The consent covers what runs: a command changed since, or the same one in
// another case, is asked about again; the same one read again is not.
void tst_CaseCode::consentFollowsWhatRuns()
{
    QTemporaryDir dir;
    const QString caseA = dir.filePath(QStringLiteral("a"));
    const QString caseB = dir.filePath(QStringLiteral("b"));
    const QStringList read = {QStringLiteral("system/controlDict")};
    // Scans one case as the solver and returns the consent key of its single finding, or an empty
    // string when there is none or more than one.
    const auto key = [&read](const QString &folder) {
        const QList<CaseCode::Found> found = CaseCode::in(folder, read, true);
        return found.size() == 1 ? found.first().consentKey(folder) : QString();
    };
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(SystemCall)}}));
    QVERIFY(writeCase(caseB, {{"system/controlDict", controlDict(SystemCall)}}));
    const QString first = key(caseA);
    // The key starts with the absolute file path and the entry's path, so the same command in
    // another case gets another key.
    QVERIFY(first.startsWith(caseA + "/system/controlDict|functions/housekeeping|"));

    // Saved again by a page, one key changed beside it: the same command.
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(SystemCall).replace("endTime 1;", "endTime 2;")}}));
    // Changing endTime beside the function object leaves the key unchanged.
    QCOMPARE(key(caseA), first);
    QVERIFY(key(caseB) != first);
    QVERIFY(writeCase(caseA, {{"system/controlDict", controlDict(QString(SystemCall).replace("touch ran", "touch ran; rm x"))}}));
    // The key must not be empty, so the inequality below is not just an empty key against a full
    // one.
    QVERIFY(!key(caseA).isEmpty());
    QVERIFY(key(caseA) != first);

    // A library is asked about again once its bytes changed (built anew), not when only its dictionary did.
    const QString libraryCase = dir.filePath(QStringLiteral("c"));
    const QString libs = controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/libwaves.so\");");
    QVERIFY(writeCase(libraryCase, {{"system/controlDict", libs}, {"lib/libwaves.so", "first build"}}));
    const QString library = key(libraryCase);
    QVERIFY(library.startsWith(libraryCase + "/system/controlDict|libs|"));
    // writeCase rewrites only the files it is given, so the library itself stays the same here.
    QVERIFY(writeCase(libraryCase, {{"system/controlDict", QString(libs).replace("endTime 1;", "endTime 2;")}}));
    QCOMPARE(key(libraryCase), library);
    // New library bytes with the same dictionary give a new key.
    QVERIFY(writeCase(libraryCase, {{"lib/libwaves.so", "second build"}}));
    QVERIFY(!key(libraryCase).isEmpty());
    QVERIFY(key(libraryCase) != library);
}

void tst_CaseCode::everyStepReadsItsFiles_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("parallel");
    // One row per step of the table; a step that reads pieces also gets a row run in parallel.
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
    // The step's code and whether the step reads the pieces of a parallel run.
    QFETCH(QString, step);
    QFETCH(bool, parallel);
    const QStringList mesh = {"constant/polyMesh/boundary", "constant/polyMesh/faceZones", "constant/polyMesh/sets/inlet"};
    const QStringList numerics = {"system/controlDict", "system/fvSchemes", "system/fvSolution"};
    // The files each step's scan must find a #calc in, with time 2.5 as the time the run starts
    // from; cleanCase reads nothing.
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
    // A step added to the table without an entry here fails at this point.
    QVERIFY2(expected.contains(step), "a step without the files its program reads");
    QStringList files = expected.value(step);
    // In parallel the mesh and time files move into the first piece: "2.5/U" becomes
    // "processor0/2.5/U", while system and constant dictionaries stay where they are.
    if (parallel)
        files.replaceInStrings(QRegularExpression("^(constant/polyMesh/.*|2.5/.*)$"), "processor0/\\1");

    // Every file holds a #calc; blockMesh reads constant/polyMesh's dictionary in place of system's.
    QTemporaryDir dir;
    // Every file holds the same #calc, so the files found are exactly the files the step reads.
    const QString calc = Head + QStringLiteral("half 0.5;\nvalue #calc \"2*$half\";\n");
    Files all;
    // Some files are there only to be left out: time 1.5, processor0/0, constant/triSurface/notes,
    // and whichever blockMeshDict a step does not read.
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
    // The boundary file needs its patch list, so its #calc goes inside a patch.
    all.insert("constant/polyMesh/boundary", boundary("        nFaces #calc \"1+1\";\n"));
    all.insert("processor0/constant/polyMesh/boundary", boundary("        nFaces #calc \"1+1\";\n"));
    QVERIFY(writeCase(dir.path(), all));

    const StepContract row = StepContract::of(step);
    QStringList found;
    // The files read for this step at time 2.5, scanned as a utility.
    for (const CaseCode::Found &code : CaseCode::in(dir.path(), row.filesRead(dir.path(), "2.5", parallel), false))
        found.append(code.file);
    // Only which files have findings counts, not how many findings each has or in what order.
    found.removeDuplicates();
    files.sort();
    found.sort();
    QCOMPARE(found, files);
}

// Each row gives a libs entry and the lines the scan should show for a case inside the system's
// library folder.
void tst_CaseCode::caseUnderASystemLibraryFolder_data()
{
    QTest::addColumn<QString>("libs");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("by a path in the case")
        << "libs (\"lib/libwaves.so\");" << QStringList{"system/controlDict, libs (library): lib/libwaves.so (<case>/lib/libwaves.so)"};
    QTest::newRow("by $FOAM_CASE")
        << "libs (\"$FOAM_CASE/lib/libwaves.so\");"
        << QStringList{"system/controlDict, libs (library): $FOAM_CASE/lib/libwaves.so (<case>/lib/libwaves.so)"};
    // The case's own lib folder comes first on LD_LIBRARY_PATH, so the plain name resolves inside
    // the case.
    QTest::newRow("by a plain name the loader finds in the case")
        << "libs (waves);" << QStringList{"system/controlDict, libs (library): waves (<case>/lib/libwaves.so)"};
    // The system's own, beside the case, is no code of the case.
    QTest::newRow("the system's own beside it") << "libs (sampling);" << QStringList();
}

// A case kept under a folder of the system's libraries: its own library
// lies inside that folder, yet it is the case's, asked about.
void tst_CaseCode::caseUnderASystemLibraryFolder()
{
    QFETCH(QString, libs);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("lib"));
    // The case sits inside the folder of OpenFOAM's own libraries.
    const QString caseFolder = QDir(own).filePath(QStringLiteral("flume"));
    QVERIFY(writeCase(own, {{"libsampling.so", "OpenFOAM's"}}));
    QVERIFY(writeCase(caseFolder, {{"system/controlDict", controlDict("").replace("endTime 1;", "endTime 1;\n" + libs)},
                                   {"lib/libwaves.so", "code"}}));
    CaseCode::Program program;
    program.caseFolder = caseFolder;
    program.ownLibraries = QStringList{own};
    // LD_LIBRARY_PATH holds the case's lib folder and then OpenFOAM's own, joined by ':'.
    program.environment = IncludedFile::Environment{{"LD_LIBRARY_PATH", QDir(caseFolder).filePath("lib") + ":" + own}};
    QStringList shown;
    for (const CaseCode::Found &code : CaseCode::scan(program, {QStringLiteral("system/controlDict")}).found)
        shown.append(code.line());
    // The expected lines name the case's path wherever "<case>" stands.
    QCOMPARE(shown, QStringList(lines).replaceInStrings("<case>", caseFolder));
}

// A library too large to read whole within the bound has no digest that
// covers all its bytes: asked about every time, said so, while one read
// whole is not.
void tst_CaseCode::libraryPastTheBoundAskedEveryTime()
{
    QTemporaryDir dir;
    const QString libs = controlDict("").replace("endTime 1;", "endTime 1;\nlibs (\"lib/libsmall.so\" \"lib/liblarge.so\");");
    QVERIFY(writeCase(dir.path(), {{"system/controlDict", libs}, {"lib/libsmall.so", "small"},
                                   {"lib/liblarge.so", QString(4096, QLatin1Char('x'))}}));
    CaseCode::Program program;
    program.caseFolder = dir.path();
    // The bound covers controlDict plus 1024 bytes: enough for the 5-byte library, not for the
    // 4096-byte one.
    const qint64 room = QFileInfo(dir.filePath("system/controlDict")).size() + 1024;
    const CaseCode::Scan scan = CaseCode::scan(program, {QStringLiteral("system/controlDict")}, room);
    // Both libraries are named; only the larger one is flagged to be asked about every time.
    QCOMPARE(scan.found.size(), 2);
    QVERIFY(!scan.found.at(0).everyTime);
    QVERIFY(scan.found.at(1).everyTime);
    QVERIFY(scan.found.at(1).line().endsWith("[too large to be remembered: asked every time]"));
}

void tst_CaseCode::pipeOrDeviceRefused_data()
{
    // Each row sets what controlDict holds, a named pipe to make, whether the step is the solver,
    // and the refusal expected.
    QTest::addColumn<QString>("controlDict"); // what controlDict holds beside its entries
    QTest::addColumn<QString>("pipe");        // a named pipe made there, relative to the case
    QTest::addColumn<bool>("solver");
    QTest::addColumn<QString>("refused");     // <case>: the case

    // The refusal's common ending.
    const QString waits = ", not a file, which OpenFOAM would wait on or read without end.";
    QTest::newRow("a pipe controlDict includes")
        << "#include \"fifo\"\n" << "system/fifo" << false
        << "system/controlDict includes system/fifo: that is a named pipe" + waits;
    // $FOAM_CASE resolves to the case, so the pipe is named by its path relative to the case.
    QTest::newRow("a pipe included if present, through a variable")
        << "#includeIfPresent \"$FOAM_CASE/other/fifo\"\n" << "other/fifo" << false
        << "system/controlDict includes other/fifo: that is a named pipe" + waits;
    QTest::newRow("a device controlDict includes") << "#include \"/dev/zero\"\n" << "" << false
                                                  << "system/controlDict includes /dev/zero: that is a device" + waits;
    // The pipe takes the place of a field, which is listed among what the program reads.
    QTest::newRow("a pipe in place of a field the program reads")
        << "" << "0/U" << false << "0/U: it is a named pipe" + waits;
    // #includeFunc is followed only for the solver, so this row sets solver.
    QTest::newRow("a pipe in place of the function #includeFunc brings in")
        << "functions { #includeFunc fifo }\n" << "system/fifo" << true
        << "system/controlDict includes system/fifo: that is a named pipe" + waits;
}

// Before the step, never waited on: a pipe or a device among what the
// program reads or includes stops it, named.
void tst_CaseCode::pipeOrDeviceRefused()
{
    QFETCH(QString, controlDict);
    QFETCH(QString, pipe);
    QFETCH(bool, solver);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    QVERIFY(writeCase(dir.path(), {{"system/controlDict", Head + "endTime 1;\n" + controlDict}}));
    if (!pipe.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(pipe)).path()));
        // A named pipe readable and writable only by its owner.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(pipe)).constData(), 0600) == 0);
    }
    CaseCode::Program program;
    program.caseFolder = dir.path();
    program.functionObjects = solver;
    const CaseCode::Scan scan =
        CaseCode::scan(program, QStringList{"system/controlDict"} + CaseCode::filesOf(dir.path(), "0"));
    QCOMPARE(scan.refused, refused);
}

// One bound for all the scan reads and inflates: what lies past it is
// named as not read, never read; a cancel ends the scan at once.
void tst_CaseCode::oneBoundAndCancel()
{
    QTemporaryDir dir;
    // Three fields of a MiB inflated each (a few KiB stored), a condition of code in the last one's end.
    const QString numbers = "internalField nonuniform List<scalar> 100000\n(\n" + QString("0.123456789\n").repeated(100000) + ");\n";
    const QString plain = Head + "dimensions [0 0 0 0 0 0 0];\n" + numbers + "boundaryField { inlet { type zeroGradient; } }\n";
    // The same field with the inlet's condition made a coded one, its code at the file's end.
    const QString coded = QString(plain).replace("type zeroGradient;", "type codedFixedValue; value uniform 0; name c; code #{ #};");
    QVERIFY(writeCase(dir.path(), {{"0/a.gz", plain}, {"0/b.gz", plain}, {"0/c.gz", coded}}));
    const QStringList fields = CaseCode::filesOf(dir.path(), "0");
    // The compressed files are listed without ".gz", in name order.
    QCOMPARE(fields, QStringList({"0/a", "0/b", "0/c"}));
    CaseCode::Program program;
    program.caseFolder = dir.path();

    // The inflated size of one field, the unit the bounds are counted in.
    const qint64 field = plain.toUtf8().size();
    // A bound of 2.5 fields lets a and b be looked through whole but not c, so c is named as
    // unread and its code is not found.
    CaseCode::Scan scan = CaseCode::scan(program, fields, 2 * field + field / 2);
    QVERIFY(scan.found.isEmpty());
    QCOMPARE(scan.unread, QStringList{"0/c"});
    // The bytes counted never exceed the bound.
    QVERIFY2(scan.bytes <= 2 * field + field / 2, qPrintable(QString::number(scan.bytes)));
    // The field with a sign of code is read twice: looked through, then read as a dictionary.
    scan = CaseCode::scan(program, fields, 5 * field);
    // With 5 fields of room, all three are looked through and c is read a second time, 4 fields in
    // all, and its condition is found.
    QCOMPARE(scan.found.size(), 1);
    QVERIFY(scan.unread.isEmpty());

    // A dictionary the reading refuses (it includes past the bound) is named as not read, its code unknown.
    QVERIFY(writeCase(dir.path(), {{"system/controlDict", Head + "#include \"big\"\nendTime 1;\n"},
                                   {"system/big", "// " + QString(65 << 20, QLatin1Char('x')) + "\nlibs (\"lib/libwaves.so\");\n"},
                                   {"lib/libwaves.so", "code"}}));
    // The included file is over 65 MiB of comment, more than the default bound lets the reading
    // take in, so controlDict is named as unread and the library after the comment is not found.
    scan = CaseCode::scan(program, {"system/controlDict"});
    QVERIFY(scan.found.isEmpty());
    QCOMPARE(scan.unread, QStringList{"system/controlDict"});

    // The cancel is set before the scan starts.
    std::atomic_bool cancel{true};
    scan = CaseCode::scan(program, fields, CutTimeFolder::StepCheckBytes, &cancel);
    QVERIFY(scan.cancelled);
    QVERIFY(scan.found.isEmpty());
    // A scan cancelled at its start reads no byte.
    QCOMPARE(scan.bytes, 0);
}

void tst_CaseCode::refusedIn_data()
{
    QTest::addColumn<QString>("output"); // what the program printed, its standard error first (<case>: the case)
    QTest::addColumn<QStringList>("refused");

    // OpenFOAM's text when it refuses case-supplied code, shared by most rows.
    const QString switchOff = "--> FOAM FATAL IO ERROR: \nLoading shared libraries using case-supplied code may have been disabled\n"
                              "by default for security reasons.\nIf you trust the code, you may enable this by adding\n\n"
                              "    allowSystemOperations 1\n\n";
    // The name after "file:" is the field's path followed by its keys joined by dots; it is read
    // back as 0/U and the entry boundaryField/movingWall.
    QTest::newRow("a condition in a field")
        << switchOff + "file: <case>/0/U.boundaryField.movingWall from line 25 to line 28.\n\n    From function static void "
                       "Foam::dynamicCode::checkSecurity(const char*, const Foam::dictionary&)\n"
        << QStringList{"0/U, boundaryField/movingWall (lines 25 to 28) (compiled code)"};
    QTest::newRow("a coded function object")
        << switchOff + "file: <case>/system/controlDict.functions.myCoded from line 56 to line 59.\n"
        << QStringList{"system/controlDict, functions/myCoded (lines 56 to 59) (compiled code)"};
    // A file name with no keys after it gives only the file and its lines.
    QTest::newRow("#calc at the top of a dictionary")
        << switchOff + "file: <case>/system/controlDict from line 18 to line 46.\n"
        << QStringList{"system/controlDict, lines 18 to 46 (compiled code)"};
    // "at line" gives a single line.
    QTest::newRow("in a file of one line")
        << switchOff + "file: <case>/0/p_rgh at line 10.\n" << QStringList{"0/p_rgh, line 10 (compiled code)"};
    // A refused system call is a warning, and the solver goes on; the function object is named
    // from the quoted name.
    QTest::newRow("a system call, the solver going on")
        << "Starting time loop\n\n--> FOAM Warning : \nExecuting user-supplied system calls may have been disabled by default\n"
           "for security reasons.\n\n    From function virtual bool Foam::functionObjects::systemCall::read(const "
           "Foam::dictionary&)\n--> while loading function object 'marker'\n\nTime = 0.005\n"
        << QStringList{"system/controlDict, functions/marker (system call)"};
    // The refusal to a user with administrator rights is read the same way as the switched-off
    // code.
    QTest::newRow("OpenFOAM's refusal of its administrator")
        << "--> FOAM FATAL IO ERROR: \nThis code should not be executed by someone with administrator rights for "
           "security reasons.\nIt generates a shared library which is loaded using dlopen\n\n"
           "file: <case>/system/controlDict from line 18 to line 52.\n"
        << QStringList{"system/controlDict, lines 18 to 52 (compiled code)"};
    // An error of another kind with a file name in it yields nothing.
    QTest::newRow("another error, a file name alike")
        << "--> FOAM FATAL IO ERROR: \nwrong token type\nfile: <case>/system/controlDict at line 3.\n" << QStringList();
}

// OpenFOAM's words when it refuses the case's code, as its v1912 prints
// them, read into the file relative to the case and the entry: the
// dictionary's name holds its keys after the file's name, joined by dots.
void tst_CaseCode::refusedIn()
{
    QFETCH(QString, output);
    QFETCH(QStringList, refused);
    QTemporaryDir dir;
    // Each file holds a single letter, so the lines in the result come from the output, not from
    // the files.
    QVERIFY(writeCase(dir.path(), {{"system/controlDict", "x"}, {"0/U", "x"}, {"0/p_rgh", "x"}}));
    // The case's path takes the place of "<case>" in the output before it is read.
    QCOMPARE(CaseCode::refusedIn(output.replace("<case>", dir.path()), dir.path()), refused);
}

QTEST_GUILESS_MAIN(tst_CaseCode)
#include "tst_CaseCode.moc"
