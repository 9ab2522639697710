// Code a received case holds, in each form OpenFOAM takes it, run by the
// real program of each step as an ordinary user (OpenFOAM refuses a system
// call or compiled code of the administrator on its own, which would hide
// a switch left on): the scan before the step names it, the program run as
// the window runs it when nothing was allowed refuses it (a library no
// switch stops is the scan's alone), and the same run allowed runs it.

#include "CaseCode.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StepContract.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
// Who the programs run as when the suite runs as root (CI does): nobody.
const QString OrdinaryUser = QStringLiteral("65534");
const QString Run = QStringLiteral("run");
// What each form leaves in the case when it runs: the library's
// constructor, the command, and the build OpenFOAM starts for compiled
// code (this machine has no compiler set up for it: a stand-in wmake).
const QString LibraryMarker = QStringLiteral("library-marker");
const QString CommandMarker = QStringLiteral("command-marker");
const QString CompiledMarker = QStringLiteral("compiled-marker");

const QString SystemCallBody = QStringLiteral("type systemCall; libs (utilityFunctionObjects); "
                                              "executeCalls (\"touch command-marker\"); writeCalls (); endCalls ();");

bool append(const QString &path, const QString &text)
{
    return GoldenFile::write(path, GoldenFile::read(path) + text);
}

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (it.hasNext()) {
        it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(it.filePath()));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
    }
    return true;
}

// Every file and folder below \a folder open to the ordinary user the programs run as.
void openToAll(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        struct stat status;
        const QByteArray name = QFile::encodeName(it.filePath());
        if (::lstat(name.constData(), &status) == 0 && !S_ISLNK(status.st_mode))
            ::chmod(name.constData(), (status.st_mode & 07777) | (it.fileInfo().isDir() ? 0777 : 0666));
    }
}

bool writeExecutable(const QString &path, const QString &text)
{
    return GoldenFile::write(path, text)
           && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                              | QFileDevice::ExeGroup);
}

} // namespace

class tst_CaseCodeOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void switchOffKeepsEveryOtherSwitch_data();
    void switchOffKeepsEveryOtherSwitch();
    void formsAsAnOrdinaryUser_data();
    void formsAsAnOrdinaryUser();

private:
    // A case made from the prepared one, in a folder of its own.
    QString newCase();
    // \a form put into \a caseFolder; false when it could not be.
    bool applyForm(const QString &form, const QString &caseFolder) const;
    ShellCommand command(const QString &step, const QString &caseFolder, const QString &environmentScript) const;

    QTemporaryDir dir;
    QString prepared;
    QString asUser;      // an OpenFOAM folder whose programs run as the ordinary user
    QString userLibrary; // a folder of LD_LIBRARY_PATH there, with the marker library
    QString library;     // the marker library
    int cases = 0;
};

void tst_CaseCodeOpenFoam::initTestCase()
{
    QVERIFY(dir.isValid());
    // What the window (root) writes in a case, the program (nobody) writes over.
    ::umask(0);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    // The user's own controlDict is looked for in the home folder: one of the suite's.
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));

    // The prepared case: meshed, its fields set, 0.orig beside 0, one time step to run.
    prepared = dir.filePath(QStringLiteral("prepared"));
    QVERIFY(OpenFoamCase::writeBaseCase(prepared));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(prepared);
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    QVERIFY(copyFolder(QDir(prepared).filePath("0"), QDir(prepared).filePath("0.orig")));
    QVERIFY(OpenFoamCase::replaceInFile(QDir(prepared).filePath("system/controlDict"), "endTime         0.05;",
                                        "endTime         0.005;"));
    QVERIFY(GoldenFile::write(QDir(prepared).filePath("system/decomposeParDict"),
                              "FoamFile { version 2.0; format ascii; class dictionary; object decomposeParDict; }\n"
                              "numberOfSubdomains 2;\nmethod simple;\ncoeffs { n (2 1 1); }\n"));
    // Castellation only, inside a box larger than the flume: a quick snappyHexMesh.
    QVERIFY(GoldenFile::write(
        QDir(prepared).filePath("system/snappyHexMeshDict"),
        "FoamFile { version 2.0; format ascii; class dictionary; object snappyHexMeshDict; }\n"
        "castellatedMesh true;\nsnap false;\naddLayers false;\n"
        "geometry { box { type searchableBox; min (-1 -1 -1); max (3 1 2); } }\n"
        "castellatedMeshControls { maxLocalCells 100000; maxGlobalCells 200000; minRefinementCells 0;\n"
        "    nCellsBetweenLevels 1; features (); refinementSurfaces {} resolveFeatureAngle 30;\n"
        "    refinementRegions { box { mode inside; levels ((1e15 0)); } }\n"
        "    locationInMesh (1.01 0.05 0.51); allowFreeStandingZoneFaces true; }\n"
        "snapControls { nSmoothPatch 3; tolerance 2.0; nSolveIter 30; nRelaxIter 5; }\n"
        "addLayersControls { relativeSizes true; layers {} expansionRatio 1.0; finalLayerThickness 0.3;\n"
        "    minThickness 0.1; nGrow 0; featureAngle 60; nRelaxIter 3; nSmoothSurfaceNormals 1; nSmoothNormals 3;\n"
        "    nSmoothThickness 10; maxFaceThicknessRatio 0.5; maxThicknessToMedialRatio 0.3; minMedianAxisAngle 90;\n"
        "    nBufferCellsNoExtrude 0; nLayerIter 50; }\n"
        "meshQualityControls { maxNonOrtho 65; maxBoundarySkewness 20; maxInternalSkewness 4; maxConcave 80;\n"
        "    minVol 1e-13; minTetQuality -1e30; minArea -1; minTwist 0.02; minDeterminant 0.001; minFaceWeight 0.05;\n"
        "    minVolRatio 0.01; minTriangleTwist -1; nSmoothScale 4; errorReduction 0.75; }\n"
        "mergeTolerance 1e-6;\n"));

    // A library whose constructor leaves a file in the folder it is loaded in.
    library = dir.filePath(QStringLiteral("shared/libmarker.so"));
    const QString source = dir.filePath(QStringLiteral("shared/marker.c"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("shared"))));
    QVERIFY(GoldenFile::write(source, "#include <stdio.h>\n__attribute__((constructor)) static void marker(void)\n"
                                      "{\n    FILE *f = fopen(\"library-marker\", \"a\");\n    if (f) {\n"
                                      "        fputs(\"loaded\\n\", f);\n        fclose(f);\n    }\n}\n"));
    QProcess cc;
    cc.start(QStringLiteral("cc"), {"-shared", "-fPIC", "-o", library, source});
    QVERIFY2(cc.waitForFinished(60000) && cc.exitCode() == 0, cc.readAllStandardError().constData());
    userLibrary = dir.filePath(QStringLiteral("userlib"));
    QVERIFY(QDir().mkpath(userLibrary));
    QVERIFY(QFile::copy(library, QDir(userLibrary).filePath(QStringLiteral("libmarker.so"))));

    // The installation as the window finds it, its programs run as the
    // ordinary user: our environment script, then theirs in front.
    asUser = dir.filePath(QStringLiteral("asuser"));
    QVERIFY(QDir().mkpath(asUser + QStringLiteral("/bin")) && QDir().mkpath(asUser + QStringLiteral("/etc")));
    for (const QString &program : {QStringLiteral("blockMesh"), QStringLiteral("snappyHexMesh"), QStringLiteral("setFields"),
                                   QStringLiteral("decomposePar"), QStringLiteral("checkMesh"), QStringLiteral("interFoam")}) {
        const QString real = QStandardPaths::findExecutable(program);
        QVERIFY2(!real.isEmpty(), qPrintable(program));
        QVERIFY(writeExecutable(asUser + QStringLiteral("/bin/") + program,
                                QStringLiteral("#!/bin/sh\nif [ \"$(id -u)\" = 0 ]; then\n"
                                               "    exec setpriv --reuid=%1 --regid=%1 --clear-groups -- %2 \"$@\"\nfi\n"
                                               "exec %2 \"$@\"\n")
                                    .arg(OrdinaryUser, real)));
    }
    QVERIFY(writeExecutable(asUser + QStringLiteral("/bin/wmake"),
                            QStringLiteral("#!/bin/sh\ntouch \"$FOAM_CASE/%1\"\nexit 1\n").arg(CompiledMarker)));
    QVERIFY(GoldenFile::write(asUser + QStringLiteral("/etc/bashrc"),
                              QStringLiteral(". \"%1/etc/bashrc\"\nexport PATH=\"%2/bin:$PATH\"\n"
                                             "export WM_OPTIONS=linux64GccDPInt32Opt\n"
                                             "export LD_LIBRARY_PATH=\"%3${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}\"\n")
                                  .arg(OpenFoamDir, asUser, userLibrary)));
    openToAll(dir.path());
}

void tst_CaseCodeOpenFoam::cleanup()
{
    // The cases stay for a look when a row failed.
    if (QTest::currentTestFailed())
        dir.setAutoRemove(false);
}

QString tst_CaseCodeOpenFoam::newCase()
{
    // OpenFOAM takes no blank in a case's path: numbered.
    const QString folder = dir.filePath(QStringLiteral("cases/%1").arg(++cases));
    if (!copyFolder(prepared, folder))
        return QString();
    return folder;
}

ShellCommand tst_CaseCodeOpenFoam::command(const QString &step, const QString &caseFolder,
                                           const QString &environmentScript) const
{
    ShellCommand shell;
    shell.folder = caseFolder;
    shell.environmentScript = environmentScript;
    shell.logPath = QDir(caseFolder).filePath(QStringLiteral("log"));
    if (step == Run)
        shell.command = QStringList{QStringLiteral("interFoam")};
    StepContract::of(step).applyTo(shell);
    return shell;
}

void tst_CaseCodeOpenFoam::switchOffKeepsEveryOtherSwitch_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("userFile");      // the user's ~/.OpenFOAM/controlDict; none when empty
    QTest::addColumn<QString>("given");         // FOAM_CONTROLDICT of the user's environment; none when empty
    QTest::addColumn<QString>("systemCalls");   // the line OpenFOAM says of them
    QTest::addColumn<QString>("skew");          // the fileModificationSkew it takes

    const QString disallowed = "allowSystemOperations : Disallowing user-supplied system call operations";
    const QString allowed = "allowSystemOperations : Allowing user-supplied system call operations";
    const QString userOwn = "InfoSwitches { allowSystemOperations 1; }\nOptimisationSwitches { fileModificationSkew 31; }\n";
    QTest::newRow("the installation's") << false << "" << "" << disallowed << "10";
    QTest::newRow("the user's own file allows them") << false << userOwn << "" << disallowed << "31";
    QTest::newRow("allowed, the user's own file") << true << userOwn << "" << allowed << "31";
    // OpenFOAM reads a FOAM_CONTROLDICT the user set in place of every file.
    QTest::newRow("the user's FOAM_CONTROLDICT")
        << false << userOwn << "<etc>\nOptimisationSwitches { fileModificationSkew 42; }\n" << disallowed << "42";
}

// Every program runs with OpenFOAM's switch for system calls and compiled
// code off, unless allowed, and every other switch as the installation, the
// user's own controlDict or the user's FOAM_CONTROLDICT sets it.
void tst_CaseCodeOpenFoam::switchOffKeepsEveryOtherSwitch()
{
    QFETCH(bool, allowed);
    QFETCH(QString, userFile);
    QFETCH(QString, given);
    QFETCH(QString, systemCalls);
    QFETCH(QString, skew);
    const QString caseFolder = newCase();
    QVERIFY(!caseFolder.isEmpty());
    const QString user = dir.filePath(QStringLiteral("home/.OpenFOAM/controlDict"));
    QFile::remove(user);
    if (!userFile.isEmpty())
        QVERIFY(QDir().mkpath(QFileInfo(user).path()) && GoldenFile::write(user, userFile));
    const QByteArray before = qgetenv("FOAM_CONTROLDICT");
    if (!given.isEmpty())
        qputenv("FOAM_CONTROLDICT",
                given.replace("<etc>", GoldenFile::read("/usr/share/openfoam/etc/controlDict")).toUtf8());
    ShellCommand shell = command(CodeExec.checkMesh, caseFolder, OpenFoamDir + QStringLiteral("/etc/bashrc"));
    shell.caseCodeAllowed = allowed;
    const StepResult result = shell.run();
    qputenv("FOAM_CONTROLDICT", before);
    QFile::remove(user);
    const QString log = GoldenFile::read(shell.logPath);
    QVERIFY2(result.success, qPrintable(result.text + log.right(2000)));
    QVERIFY2(log.contains(systemCalls), qPrintable(log.left(3000)));
    QVERIFY2(log.contains("(fileModificationSkew " + skew + ")"), qPrintable(log.left(3000)));
}

void tst_CaseCodeOpenFoam::formsAsAnOrdinaryUser_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("start");    // the time the program starts at
    QTest::addColumn<QString>("asked");    // the line the question names it by (@case@: the case)
    QTest::addColumn<QString>("refused");  // what the report of OpenFOAM's refusal names (a regular
                                           // expression); empty for a library, which no switch stops
    QTest::addColumn<QString>("marker");   // what it leaves when it runs

    const QString lib = "lib/libmarker.so (@case@/lib/libmarker.so)";
    // Libraries, which every program loads from controlDict's libs.
    QTest::newRow("blockMesh, a pattern key the look-up of libs matches")
        << CodeExec.blockMesh << "pattern libs" << "0"
        << "system/controlDict, \"l.*s\" (library): " + lib << "" << LibraryMarker;
    QTest::newRow("checkMesh, a library named without its extension")
        << CodeExec.checkMesh << "no extension" << "0"
        << "system/controlDict, libs (library): lib/libmarker (@case@/lib/libmarker.so)" << "" << LibraryMarker;
    QTest::newRow("setFields, a library by <case>")
        << CodeExec.setFields << "case tag" << "0"
        << "system/controlDict, libs (library): <case>/lib/libmarker.so (@case@/lib/libmarker.so)" << ""
        << LibraryMarker;
    QTest::newRow("decomposePar, libs included through $PWD from a folder of its own")
        << CodeExec.decomposePar << "PWD include" << "0" << "system/controlDict, libs (library): " + lib << ""
        << LibraryMarker;
    QTest::newRow("snappyHexMesh, a plain name the loader finds on LD_LIBRARY_PATH")
        << CodeExec.snappyHexMesh << "plain name" << "0"
        << "system/controlDict, libs (library): marker (@userlib@/libmarker.so)" << "" << LibraryMarker;
    QTest::newRow("the solver, dynamicFvMeshLibs")
        << Run << "dynamicFvMeshLibs" << "0" << "constant/dynamicMeshDict, dynamicFvMeshLibs (library): " + lib << ""
        << LibraryMarker;

    // Commands: the solver runs function objects.
    QTest::newRow("the solver, a systemCall type in quotes")
        << Run << "quoted type" << "0"
        << "system/controlDict, functions/marker (systemCall): executeCalls (\"touch command-marker\"); writeCalls (); endCalls ()"
        << "^system/controlDict, functions/marker \\(system call\\)$" << CommandMarker;
    QTest::newRow("the solver, a function object named by a pattern")
        << Run << "pattern name" << "0"
        << "system/controlDict, functions/\"mark.*\" (systemCall): executeCalls (\"touch command-marker\"); writeCalls (); endCalls ()"
        << "^system/controlDict, functions/mark\\.\\* \\(system call\\)$" << CommandMarker;
    QTest::newRow("the solver, a function brought in by #includeFunc from the case")
        << Run << "includeFunc" << "0"
        << "system/marker, functions/marker (systemCall): executeCalls (\"touch command-marker\"); writeCalls (); endCalls ()"
        << "^system/controlDict, functions/marker \\(system call\\)$" << CommandMarker;

    // Compiled code, in every program that reads its file.
    QTest::newRow("blockMesh, a stand-alone #calc at the top of controlDict")
        << CodeExec.blockMesh << "stand-alone calc" << "0" << "system/controlDict, line 30 (#calc)"
        << "^system/controlDict, lines \\d+ to \\d+ \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("checkMesh, #calc in a file of the mesh other than the boundary")
        << CodeExec.checkMesh << "mesh zones" << "0" << "constant/polyMesh/faceZones, FoamFile/note (#calc): #calc \"1\""
        << "^constant/polyMesh/faceZones, lines? \\d+( to \\d+)? \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("setFields, a coded condition of a field it sets")
        << CodeExec.setFields << "coded field" << "0"
        << "0.orig/alpha.water, boundaryField/top (codedFixedValue): code #{ operator==(0.0); #}"
        << "^0/alpha.water, boundaryField/top \\(lines? \\d+( to \\d+)?\\) \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("decomposePar, #codeStream in a field of the start time")
        << CodeExec.decomposePar << "codeStream field" << "0"
        << "0/p_rgh, internalField (#codeStream): #codeStream { code #{ os << \"uniform 0\"; #}; }"
        << "^0/p_rgh, lines? \\d+( to \\d+)? \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("snappyHexMesh, #calc in its dictionary")
        << CodeExec.snappyHexMesh << "snappy calc" << "0"
        << "system/snappyHexMeshDict, mergeTolerance (#calc): #calc \"1e-6\""
        << "^system/snappyHexMeshDict, lines \\d+ to \\d+ \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("blockMesh from latestTime, #calc in that time's uniform/time")
        << CodeExec.blockMesh << "uniform time" << "0.001" << "0.001/uniform/time, note (#calc): #calc \"1\""
        << "^0.001/uniform/time, lines \\d+ to \\d+ \\(compiled code\\)$" << CompiledMarker;
    QTest::newRow("the solver from latestTime, #calc in that time's uniform/time")
        << Run << "uniform time" << "0.001" << "0.001/uniform/time, note (#calc): #calc \"1\""
        << "^0.001/uniform/time, lines \\d+ to \\d+ \\(compiled code\\)$" << CompiledMarker;
}

bool tst_CaseCodeOpenFoam::applyForm(const QString &form, const QString &caseFolder) const
{
    const QDir folder(caseFolder);
    const QString controlDict = folder.filePath(QStringLiteral("system/controlDict"));
    const auto withLibrary = [&](const QString &text) {
        return QDir().mkpath(folder.filePath("lib")) && QFile::copy(library, folder.filePath("lib/libmarker.so"))
               && append(controlDict, text);
    };
    if (form == "pattern libs")
        return withLibrary("\"l.*s\" (\"lib/libmarker.so\");\n");
    if (form == "no extension")
        return withLibrary("libs (\"lib/libmarker\");\n");
    if (form == "case tag")
        return withLibrary("libs (\"<case>/lib/libmarker.so\");\n");
    if (form == "PWD include")
        return withLibrary("#include \"$PWD/other/libs\"\n") && QDir().mkpath(folder.filePath("other"))
               && GoldenFile::write(folder.filePath("other/libs"), "libs (\"lib/libmarker.so\");\n");
    if (form == "plain name")
        return append(controlDict, "libs (marker);\n");
    if (form == "dynamicFvMeshLibs")
        return withLibrary(QString())
               && GoldenFile::write(folder.filePath("constant/dynamicMeshDict"),
                                    "FoamFile { version 2.0; format ascii; class dictionary; object dynamicMeshDict; }\n"
                                    "dynamicFvMesh staticFvMesh;\ndynamicFvMeshLibs (\"lib/libmarker.so\");\n");
    if (form == "quoted type")
        return append(controlDict, "functions { marker { " + QString(SystemCallBody).replace("systemCall", "\"systemCall\"")
                                       + " } }\n");
    if (form == "pattern name")
        return append(controlDict, "functions { \"mark.*\" { " + SystemCallBody + " } }\n");
    if (form == "includeFunc")
        return append(controlDict, "functions { #includeFunc marker }\n")
               && GoldenFile::write(folder.filePath("system/marker"), SystemCallBody + "\n");
    if (form == "stand-alone calc")
        return append(controlDict, "#calc \"1+1\";\n");
    if (form == "mesh zones")
        return GoldenFile::write(folder.filePath("constant/polyMesh/faceZones"),
                                 "FoamFile { version 2.0; format ascii; class regIOobject; "
                                 "location \"constant/polyMesh\"; object faceZones; note #calc \"1\"; }\n0\n()\n");
    if (form == "coded field")
        return GoldenFile::write(folder.filePath("0.orig/alpha.water"),
                                 "FoamFile { version 2.0; format ascii; class volScalarField; object alpha.water; }\n"
                                 "dimensions [0 0 0 0 0 0 0];\ninternalField uniform 0;\nboundaryField\n{\n"
                                 "    \"(inlet|outlet|bottom)\" { type zeroGradient; }\n"
                                 "    top { type codedFixedValue; value uniform 0; name topCode; code #{ operator==(0.0); #}; }\n"
                                 "    \"(front|back)\" { type empty; }\n}\n");
    if (form == "codeStream field")
        return OpenFoamCase::replaceInFile(folder.filePath("0/p_rgh"), "internalField   uniform 0;",
                                           "internalField #codeStream { code #{ os << \"uniform 0\"; #}; };");
    if (form == "snappy calc")
        return OpenFoamCase::replaceInFile(folder.filePath("system/snappyHexMeshDict"), "mergeTolerance 1e-6;",
                                           "mergeTolerance #calc \"1e-6\";");
    if (form == "uniform time")
        return copyFolder(folder.filePath("0"), folder.filePath("0.001"))
               && QDir().mkpath(folder.filePath("0.001/uniform"))
               && GoldenFile::write(folder.filePath("0.001/uniform/time"),
                                    "FoamFile { version 2.0; format ascii; class dictionary; location \"0.001/uniform\"; "
                                    "object time; }\nvalue 0.001;\nname \"0.001\";\nindex 1;\ndeltaT 0.001;\n"
                                    "deltaT0 0.001;\nnote #calc \"1\";\n")
               && OpenFoamCase::replaceInFile(controlDict, "startFrom       startTime;", "startFrom       latestTime;");
    return false;
}

// Each row is a form OpenFOAM runs as its program reads the case, and
// exposes its rule: undo the scan's rule for it and it is not asked about;
// undo the switch and the run the window makes unasked runs it.
void tst_CaseCodeOpenFoam::formsAsAnOrdinaryUser()
{
    QFETCH(QString, step);
    QFETCH(QString, form);
    QFETCH(QString, start);
    QFETCH(QString, asked);
    QFETCH(QString, refused);
    QFETCH(QString, marker);
    const QString caseFolder = newCase();
    QVERIFY(!caseFolder.isEmpty());
    QVERIFY2(applyForm(form, caseFolder), qPrintable(form));
    openToAll(caseFolder);
    const QString environmentScript = asUser + QStringLiteral("/etc/bashrc");
    const QString markerPath = QDir(caseFolder).filePath(marker);

    // Asked before the step, as the window asks.
    const StepContract row = StepContract::of(step);
    CaseCode::Program program;
    program.caseFolder = caseFolder;
    program.ownLibraries = CaseCode::ownLibraryFolders(OpenFoamDir);
    program.functionObjects = row.functionObjects;
    program.environment = command(step, caseFolder, environmentScript).environment();
    QVERIFY(!program.environment.isEmpty());
    const CaseCode::Scan scan = CaseCode::scan(program, row.filesRead(caseFolder, start, false));
    QStringList lines;
    for (const CaseCode::Found &code : scan.found)
        lines.append(code.line());
    QVERIFY2(lines.contains(QString(asked).replace("@case@", caseFolder).replace("@userlib@", userLibrary)),
             qPrintable(lines.join('\n')));

    // Run unasked, OpenFOAM refuses it and the report names it.
    if (!refused.isEmpty()) {
        ShellCommand shell = command(step, caseFolder, environmentScript);
        const StepResult result = shell.run();
        const QString log = GoldenFile::read(shell.logPath);
        QVERIFY2(!QFileInfo::exists(markerPath), qPrintable(log.right(3000)));
        QCOMPARE(result.refusedCode.size(), 1);
        QVERIFY2(QRegularExpression(refused).match(result.refusedCode.first()).hasMatch(),
                 qPrintable(result.refusedCode.first()));
        QFile::remove(shell.logPath);
    }

    // Allowed, the ordinary user's program runs it.
    ShellCommand shell = command(step, caseFolder, environmentScript);
    shell.caseCodeAllowed = true;
    const StepResult result = shell.run();
    QVERIFY2(QFileInfo::exists(markerPath), qPrintable(result.text + GoldenFile::read(shell.logPath).right(3000)));
    QVERIFY(result.refusedCode.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CaseCodeOpenFoam)
#include "tst_CaseCodeOpenFoam.moc"
