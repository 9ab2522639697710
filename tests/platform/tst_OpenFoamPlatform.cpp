// The OpenFOAM folder platform/openfoam-debian is what the application
// sources before every utility. These tests drive it exactly as the
// application does (one command line fed to "sh", run log appended in the
// case folder) on Debian's real OpenFOAM, so a broken environment, a noisy
// bashrc or a cleanCase that deletes the wrong thing fails here first.

#include "CaseFolder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The OpenFOAM folder comes from the preprocessor macro TIDLOX_OPENFOAM_DIR. Every command line
// below sources its etc/bashrc, so every slot depends on this one path.
const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

// exitCode stays -1 when sh fails to start, runs past the time limit or ends by a signal, so a
// QCOMPARE against 0 fails in each of those cases.
struct ShellResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Feeds one command line to "sh" on its standard input, as the runner does.
ShellResult runShell(const QString &commandLine)
{
    // A new sh for each call, inheriting the test's own environment, so a bashrc sourced in one
    // call leaves nothing behind for the next.
    QProcess shell;
    shell.start(QStringLiteral("sh"), QStringList());
    ShellResult result;
    // After 10 s without a start, the result keeps exitCode -1 and empty out and err.
    if (!shell.waitForStarted(10000))
        return result;
    // The newline ends the command so sh runs it, and closing the write channel gives sh end of
    // input, so it exits after this one line instead of waiting for more.
    shell.write(commandLine.toUtf8() + '\n');
    shell.closeWriteChannel();
    // 240 s leaves room for a whole solver or mpirun run. On timeout sh is killed and reaped for
    // up to 5 s before the -1 result is returned.
    if (!shell.waitForFinished(240000)) {
        shell.kill();
        shell.waitForFinished(5000);
        return result;
    }
    // A crashed sh still reports some exit code, so it is mapped to -1 to keep a crash from
    // passing as 0.
    result.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    // Output and errors are read only after sh has finished, from separate channels, so tests can
    // demand that stderr alone is empty.
    result.out = QString::fromUtf8(shell.readAllStandardOutput());
    result.err = QString::fromUtf8(shell.readAllStandardError());
    return result;
}

// Builds the application's form of a utility call. For caseDir "/tmp/c" and "blockMesh" it gives
// "cd /tmp/c && . <dir>/etc/bashrc && blockMesh >> TIDlox.log". Only stdout goes to the log, so
// errors still reach ShellResult::err. A failing cd or bashrc stops the chain with a nonzero exit.
QString utilityLine(const QString &caseDir, const QString &command)
{
    return QStringLiteral("cd ") + caseDir + QStringLiteral(" && . ") + OpenFoamDir
           + QStringLiteral("/etc/bashrc && ") + command + QStringLiteral(" >> TIDlox.log");
}

// Parent folders are made first, so one call can write "a/b/c". The result is false when open
// fails or fewer bytes than given are written.
bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// An unreadable or missing file reads as an empty string, so a log that is not there yet just
// fails a contains() check, which the QTRY loops keep polling.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The FoamFile block that heads each dictionary: for ("dictionary", "system", "controlDict") it
// writes class dictionary, location "system" and object controlDict, then a blank line.
QByteArray header(const char *className, const char *location, const char *object)
{
    return QByteArray("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       ") + className
           + ";\n    location    \"" + location + "\";\n    object      " + object + ";\n}\n\n";
}

// A 4 x 1 x 2 cell flume with the six patch roles, the smallest case that
// blockMesh and checkMesh accept.
bool writeSmallCase(const QString &caseDir)
{
    // Only blockMesh, checkMesh and cleanCase run on this case in these tests, so its time
    // settings only have to parse.
    const QByteArray controlDict = header("dictionary", "system", "controlDict")
                                   + "application     interFoam;\n"
                                     "startFrom       startTime;\nstartTime       0;\n"
                                     "stopAt          endTime;\nendTime         1;\ndeltaT          0.1;\n"
                                     "writeControl    timeStep;\nwriteInterval   1;\n";
    // Eight corners of a 4 x 1 x 2 box in one hex block divided (4 1 2), giving 4 * 1 * 2 = 8
    // cells, the count blockMeshAndCheckMesh looks for. The empty front and back faces at y = 0
    // and y = 1 make the mesh 2D in x and z.
    const QByteArray blockMeshDict = header("dictionary", "system", "blockMeshDict")
                                     + "scale 1;\n"
                                       "vertices\n(\n"
                                       "    (0 0 0)\n    (4 0 0)\n    (4 1 0)\n    (0 1 0)\n"
                                       "    (0 0 2)\n    (4 0 2)\n    (4 1 2)\n    (0 1 2)\n"
                                       ");\n"
                                       "blocks\n(\n    hex (0 1 2 3 4 5 6 7) (4 1 2) simpleGrading (1 1 1)\n);\n"
                                       "edges\n(\n);\n"
                                       "boundary\n(\n"
                                       "    inlet\n    {\n        type patch;\n        faces\n        (\n"
                                       "            (0 4 7 3)\n        );\n    }\n"
                                       "    outlet\n    {\n        type patch;\n        faces\n        (\n"
                                       "            (1 2 6 5)\n        );\n    }\n"
                                       "    front\n    {\n        type empty;\n        faces\n        (\n"
                                       "            (0 1 5 4)\n        );\n    }\n"
                                       "    back\n    {\n        type empty;\n        faces\n        (\n"
                                       "            (3 7 6 2)\n        );\n    }\n"
                                       "    bottom\n    {\n        type wall;\n        faces\n        (\n"
                                       "            (0 3 2 1)\n        );\n    }\n"
                                       "    top\n    {\n        type patch;\n        faces\n        (\n"
                                       "            (4 5 6 7)\n        );\n    }\n"
                                       ");\n"
                                       "mergePatchPairs\n(\n);\n";
    // checkMesh reads the schemes and solution dictionaries even if empty.
    const QByteArray fvSchemes = header("dictionary", "system", "fvSchemes")
                                 + "ddtSchemes {}\ngradSchemes {}\ndivSchemes {}\nlaplacianSchemes {}\n"
                                   "interpolationSchemes {}\nsnGradSchemes {}\n";
    const QByteArray fvSolution = header("dictionary", "system", "fvSolution") + "solvers {}\n";
    // The && chain stops at the first failed write. The empty polyMesh, triSurface and 0.orig
    // folders are there for the cleanCase test, where 0.orig is a name that looks like a time.
    return writeText(caseDir + QStringLiteral("/system/controlDict"), controlDict)
           && writeText(caseDir + QStringLiteral("/system/fvSchemes"), fvSchemes)
           && writeText(caseDir + QStringLiteral("/system/fvSolution"), fvSolution)
           && writeText(caseDir + QStringLiteral("/system/blockMeshDict"), blockMeshDict)
           && QDir().mkpath(caseDir + QStringLiteral("/constant/polyMesh"))
           && QDir().mkpath(caseDir + QStringLiteral("/constant/triSurface"))
           && QDir().mkpath(caseDir + QStringLiteral("/0.orig"));
}

// Every file and folder below root as sorted relative paths, folders with a trailing "/".
QStringList listTree(const QString &root)
{
    QStringList entries;
    // Hidden and System also list dot files and broken links. Without FollowSymlinks, a linked
    // folder is listed but not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString path = base.relativeFilePath(info.filePath());
        // A link to a folder gets no slash, so a processor link left behind shows as "processor2"
        // and not as a folder with contents.
        if (info.isDir() && !info.isSymLink())
            path += QLatin1Char('/');
        entries.append(path);
    }
    // Sorting makes the result comparable to a fixed list whatever order the iterator uses.
    entries.sort();
    return entries;
}

// One process: its id and its short name from /proc/<pid>/comm.
struct RunningProcess {
    qint64 pid = 0;
    QString name;
};

// The processes whose working folder is caseDir: a run of that case and
// nothing started by suites running beside this one.
QList<RunningProcess> processesIn(const QString &caseDir)
{
    // /proc/<pid>/cwd points at the resolved path, so caseDir is resolved too, or a path through a
    // symlink would never match.
    const QString folder = QFileInfo(caseDir).canonicalFilePath();
    QList<RunningProcess> found;
    // Only numeric /proc entries are processes; names such as "self" fail the toLongLong check
    // below.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // Each process's working folder, read from its cwd link and compared with the case folder.
        const QString cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(entry));
        if (cwd != folder)
            continue;
        // comm ends in a newline, which trimmed() removes; the kernel keeps at most 15 characters
        // of the name there.
        found.append({pid, readText(QStringLiteral("/proc/%1/comm").arg(entry)).trimmed()});
    }
    return found;
}

// Turns a set of processes into one comparable string: {tiDlox, sh, interFoam} gives "interFoam sh
// tiDlox", and no processes give an empty string.
QString namesOf(const QList<RunningProcess> &processes)
{
    QStringList names;
    for (const RunningProcess &process : processes)
        names.append(process.name);
    names.sort();
    return names.join(QLatin1Char(' '));
}

} // namespace

class tst_OpenFoamPlatform : public QObject
{
    Q_OBJECT

private slots:
    // Checks that bashrc, tiDlox and CleanFunctions are present. Qt Test skips the other slots
    // when this fails, so a wrong folder is reported once, with its path.
    void initTestCase();
    void bashrcIsQuietAndRepeatable();
    void tiDloxRunsInterFoam();
    void tiDloxSolvesInSerialAndInParallel();
    void tiDloxStopsInterFoamWhenStopped();
    void blockMeshAndCheckMesh();
    void cleanCaseRemovesGeneratedOutput();
    void cleanCaseRefusesFolderThatIsNoCase();
};

void tst_OpenFoamPlatform::initTestCase()
{
    QVERIFY2(QFileInfo(OpenFoamDir + QStringLiteral("/etc/bashrc")).isFile(), qPrintable(OpenFoamDir));
    QVERIFY(QFileInfo(OpenFoamDir + QStringLiteral("/bin/tiDlox")).isExecutable());
    QVERIFY(QFileInfo(OpenFoamDir + QStringLiteral("/bin/tools/CleanFunctions")).isFile());
}

// Sourcing twice must neither print nor put our bin on PATH twice.
void tst_OpenFoamPlatform::bashrcIsQuietAndRepeatable()
{
    // Sourced twice in one shell, so the second sourcing sees the environment the first one left.
    const QString rc = QStringLiteral(". ") + OpenFoamDir + QStringLiteral("/etc/bashrc");
    // The first echo joins four project variables with "|" and then both OMPI variables with
    // nothing between, so "11" in the expected line means each of them is "1".
    const ShellResult result = runShell(rc + QStringLiteral(" && ") + rc
                                        + QStringLiteral(" && echo \"$WM_PROJECT_DIR|$WM_PROJECT|$WM_PROJECT_VERSION|"
                                                         "$OMPI_ALLOW_RUN_AS_ROOT$OMPI_ALLOW_RUN_AS_ROOT_CONFIRM\""
                                                         " && echo \"$PATH\""));
    QCOMPARE(result.exitCode, 0);
    // A bashrc warning on stderr fails here, and anything bashrc prints to stdout breaks the
    // two-line count.
    QCOMPARE(result.err, QString());
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("/usr/share/openfoam|OpenFOAM|v1912|11"));
    const QStringList path = lines.at(1).split(QLatin1Char(':'));
    const QString ourBin = QFileInfo(OpenFoamDir + QStringLiteral("/bin")).canonicalFilePath();
    // The canonical bin must come first, so its tiDlox shadows any other. A count of 1 shows that
    // the second sourcing did not add it again.
    QCOMPARE(path.first(), ourBin);
    QCOMPARE(path.count(ourBin), 1);
}

void tst_OpenFoamPlatform::tiDloxRunsInterFoam()
{
    CaseFolder dir;
    QVERIFY(dir.isValid());
    // command -v prints the first tiDlox found on PATH, which must be the canonical bin/tiDlox,
    // before tiDlox -help runs.
    const ShellResult result = runShell(QStringLiteral("cd ") + dir.path() + QStringLiteral(" && . ") + OpenFoamDir
                                        + QStringLiteral("/etc/bashrc && command -v tiDlox && tiDlox -help"));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    const QString expectedPath = QFileInfo(OpenFoamDir + QStringLiteral("/bin/tiDlox")).canonicalFilePath();
    QCOMPARE(result.out.section(QLatin1Char('\n'), 0, 0), expectedPath);
    // The help output of tiDlox must carry interFoam's usage line.
    QVERIFY2(result.out.contains(QStringLiteral("Usage: interFoam")), qPrintable(result.out));
}

// The stand-in must be a usable solver in both run modes of the application:
// serial, and started by mpirun once per subdomain.
void tst_OpenFoamPlatform::tiDloxSolvesInSerialAndInParallel()
{
    CaseFolder dir;
    QVERIFY(dir.isValid());
    const QString caseDir = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(caseDir));
    // The mesh must be ready before either run; prepareMesh's errors are shown if it fails.
    const OpenFoamCase::Result prepared = OpenFoamCase::prepareMesh(caseDir);
    QVERIFY2(prepared.exitCode == 0, qPrintable(prepared.errors));

    const ShellResult serial = runShell(utilityLine(caseDir, QStringLiteral("tiDlox")));
    QCOMPARE(serial.err, QString());
    QCOMPARE(serial.exitCode, 0);
    // The serial run must reach "End" in the log and write the 0.05 time folder, the endTime that
    // the base case's controlDict holds.
    QVERIFY(readText(caseDir + QStringLiteral("/TIDlox.log")).contains(QStringLiteral("\nEnd")));
    QVERIFY(QFileInfo::exists(caseDir + QStringLiteral("/0.05/alpha.water")));

    // Two subdomains cut along x by n (2 1 1), so decomposePar writes processor0 and processor1.
    QVERIFY(writeText(caseDir + QStringLiteral("/system/decomposeParDict"),
                      header("dictionary", "system", "decomposeParDict")
                          + "numberOfSubdomains 2;\nmethod simple;\n"
                            "simpleCoeffs\n{\n    n (2 1 1);\n    delta 0.001;\n}\n"));
    QCOMPARE(runShell(utilityLine(caseDir, QStringLiteral("decomposePar"))).exitCode, 0);
    // The serial run's log also holds "\nEnd", so it is removed for the checks below to see only
    // the parallel run.
    QVERIFY(QFile::remove(caseDir + QStringLiteral("/TIDlox.log")));
    // mpirun starts two ranks of tiDlox, and an empty stderr means mpirun printed no warnings.
    const ShellResult parallel = runShell(utilityLine(caseDir, QStringLiteral("mpirun -np 2 tiDlox -parallel")));
    QCOMPARE(parallel.err, QString());
    QCOMPARE(parallel.exitCode, 0);
    const QString log = readText(caseDir + QStringLiteral("/TIDlox.log"));
    QVERIFY2(log.contains(QStringLiteral("nProcs : 2")), qPrintable(log.left(3000)));
    QVERIFY(log.contains(QStringLiteral("\nEnd")));
    // Each rank writes below its own processor folder, so 0.05 in processor1 shows that the second
    // rank also ran to the end.
    QVERIFY(QFileInfo::exists(caseDir + QStringLiteral("/processor1/0.05/alpha.water")));
}

// The running process carries the name tiDlox, and a signal to it alone (a
// "killall tiDlox" by hand; the application signals the run's whole process
// group) ends interFoam too.
void tst_OpenFoamPlatform::tiDloxStopsInterFoamWhenStopped()
{
    CaseFolder dir;
    QVERIFY(dir.isValid());
    const QString caseDir = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(OpenFoamCase::writeBaseCase(caseDir));
    // endTime goes from 0.05 to 1000 so the solver is still running when the signal arrives.
    // replaceInFile has to find this exact text, or the test stops here.
    QVERIFY(OpenFoamCase::replaceInFile(caseDir + QStringLiteral("/system/controlDict"),
                                        QStringLiteral("endTime         0.05;"), QStringLiteral("endTime         1000;")));
    const OpenFoamCase::Result prepared = OpenFoamCase::prepareMesh(caseDir);
    QVERIFY2(prepared.exitCode == 0, qPrintable(prepared.errors));

    // Started directly because runShell would block until sh ends.
    QProcess run;
    run.start(QStringLiteral("sh"), QStringList());
    QVERIFY(run.waitForStarted());
    run.write(utilityLine(caseDir, QStringLiteral("tiDlox")).toUtf8() + '\n');
    run.closeWriteChannel();
    // Runs on every exit from this test, including a failed QVERIFY returning early, and SIGKILLs
    // anything still working in the case folder. After a passing run, the list is empty.
    const auto stopAll = qScopeGuard([caseDir] {
        for (const RunningProcess &process : processesIn(caseDir))
            QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-KILL"), QString::number(process.pid)});
    });

    // Waits up to 60 s for a "Time = " line, so the solver is stepping and all its processes
    // exist.
    QTRY_VERIFY_WITH_TIMEOUT(readText(caseDir + QStringLiteral("/TIDlox.log")).contains(QStringLiteral("\nTime = ")),
                             60000);
    QList<RunningProcess> running = processesIn(caseDir);
    // Exactly sh, tiDlox and interFoam work in the case, which also proves that the running
    // wrapper carries the name tiDlox.
    QCOMPARE(namesOf(running), QStringLiteral("interFoam sh tiDlox"));

    // What "killall tiDlox" by hand does, limited to this case's process so
    // that suites running beside this one are left alone.
    qint64 wrapper = 0;
    // The comparison above leaves exactly one tiDlox, so this loop finds its id.
    for (const RunningProcess &process : running)
        if (process.name == QLatin1String("tiDlox"))
            wrapper = process.pid;
    // SIGTERM goes to that one id, not to its group; an exit code of 0 from kill means the signal
    // was delivered.
    QCOMPARE(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-TERM"), QString::number(wrapper)}), 0);

    // sh can only end once tiDlox has returned.
    QVERIFY(run.waitForFinished(30000));
    // No process may stay in the folder, so interFoam must have stopped as well as the wrapper.
    QTRY_COMPARE_WITH_TIMEOUT(namesOf(processesIn(caseDir)), QString(), 10000);
    // A stopped run must not report success.
    QVERIFY(run.exitCode() != 0);
}

void tst_OpenFoamPlatform::blockMeshAndCheckMesh()
{
    CaseFolder dir;
    QVERIFY(dir.isValid());
    const QString caseDir = dir.path();
    QVERIFY(writeSmallCase(caseDir));

    const ShellResult mesh = runShell(utilityLine(caseDir, QStringLiteral("blockMesh")));
    QCOMPARE(mesh.err, QString());
    QCOMPARE(mesh.exitCode, 0);
    const ShellResult check = runShell(utilityLine(caseDir, QStringLiteral("checkMesh")));
    QCOMPARE(check.err, QString());
    QCOMPARE(check.exitCode, 0);

    // Everything went to the run log, nothing to the shell's output.
    QCOMPARE(mesh.out + check.out, QString());
    const QString log = readText(caseDir + QStringLiteral("/TIDlox.log"));
    QVERIFY2(log.contains(QStringLiteral("Mesh OK.")), qPrintable(log));
    // The eight cells of the 4 x 1 x 2 block.
    QVERIFY(log.contains(QStringLiteral("cells:            8")));

    const QString boundary = readText(caseDir + QStringLiteral("/constant/polyMesh/boundary"));
    // Each of the six patches must appear in the written boundary file as its name alone on a line
    // after four spaces.
    for (const char *patch : {"inlet", "outlet", "front", "back", "bottom", "top"})
        QVERIFY2(boundary.contains(QStringLiteral("    ") + QLatin1String(patch) + QLatin1Char('\n')), patch);
}

// A meshed case with every kind of generated output next to what the user
// made; the names are chosen so that a loose pattern would hit the wrong ones
// (0.orig looks like a time, triSurface sits beside polyMesh, a symlinked
// processor folder points outside the case).
void tst_OpenFoamPlatform::cleanCaseRemovesGeneratedOutput()
{
    CaseFolder dir;
    QVERIFY(dir.isValid());
    // The case sits in a subfolder so that "outside" lies beside it, reachable only through the
    // processor2 link.
    const QString caseDir = dir.path() + QStringLiteral("/flume");
    const QString outside = dir.path() + QStringLiteral("/outside");
    QVERIFY(writeSmallCase(caseDir));
    QVERIFY(writeText(outside + QStringLiteral("/keep"), "outside the case\n"));
    const ShellResult mesh = runShell(utilityLine(caseDir, QStringLiteral("blockMesh")));
    QCOMPARE(mesh.exitCode, 0);
    // Points on disk show that a mesh exists for cleanCase to remove.
    QVERIFY(QFileInfo::exists(caseDir + QStringLiteral("/constant/polyMesh/points")));

    // Generated output (times 0.5, 1, 1e-05 and 10, processor0 and processor1, postProcessing,
    // polyMesh/sets, logs) is mixed with user files named like it (0.orig, 0.5.txt, processorA,
    // ProcessorNotes, processor, notes/2020).
    for (const char *file : {"0/U", "0.orig/U", "0.5/U", "1/alpha.water", "1e-05/p_rgh", "10/uniform/time",
                             "processor0/0/U", "processor1/constant/polyMesh/points", "postProcessing/probes/0/U",
                             "constant/polyMesh/blockMeshDict", "constant/polyMesh/sets/inside",
                             "constant/triSurface/wall.stl", "constant/waveProperties", "log.blockMesh",
                             "TIDlox.log", "flume.foam", "notes/2020/plan", "0.5.txt", "processorA/notes",
                             "ProcessorNotes/0.2/U", "processor/keep"})
        QVERIFY(writeText(caseDir + QLatin1Char('/') + QLatin1String(file), "x\n"));
    // cleanCase must drop this link without touching outside/keep, which is checked after the
    // cleaning.
    QVERIFY(QFile::link(outside, caseDir + QStringLiteral("/processor2")));

    // Only CleanFunctions is sourced, not bashrc.
    const ShellResult clean = runShell(QStringLiteral("cd ") + caseDir + QStringLiteral(" && . ") + OpenFoamDir
                                       + QStringLiteral("/bin/tools/CleanFunctions && cleanCase"));
    QCOMPARE(clean.err, QString());
    QCOMPARE(clean.exitCode, 0);

    // Sorted as QStringList::sort does, by character code: "0.5.txt" before "0.orig/" ('5' < 'o'),
    // "0.orig/" before "0/" ('.' < '/'), and "ProcessorNotes" before lowercase names. The time
    // folders, processor0 to processor2, postProcessing, the logs, and polyMesh's points and sets
    // are gone.
    const QStringList expected = {
        QStringLiteral("0.5.txt"),
        QStringLiteral("0.orig/"),
        QStringLiteral("0.orig/U"),
        QStringLiteral("0/"),
        QStringLiteral("0/U"),
        QStringLiteral("ProcessorNotes/"),
        QStringLiteral("ProcessorNotes/0.2/"),
        QStringLiteral("ProcessorNotes/0.2/U"),
        QStringLiteral("constant/"),
        QStringLiteral("constant/polyMesh/"),
        QStringLiteral("constant/polyMesh/blockMeshDict"),
        QStringLiteral("constant/triSurface/"),
        QStringLiteral("constant/triSurface/wall.stl"),
        QStringLiteral("constant/waveProperties"),
        QStringLiteral("flume.foam"),
        QStringLiteral("notes/"),
        QStringLiteral("notes/2020/"),
        QStringLiteral("notes/2020/plan"),
        QStringLiteral("processor/"),
        QStringLiteral("processor/keep"),
        QStringLiteral("processorA/"),
        QStringLiteral("processorA/notes"),
        QStringLiteral("system/"),
        QStringLiteral("system/blockMeshDict"),
        QStringLiteral("system/controlDict"),
        QStringLiteral("system/fvSchemes"),
        QStringLiteral("system/fvSolution"),
    };
    QCOMPARE(listTree(caseDir), expected);
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep")));

    // The application's own clean line also drops the 0 folder.
    const ShellResult appClean = runShell(QStringLiteral("cd ") + caseDir + QStringLiteral(" && . ") + OpenFoamDir
                                          + QStringLiteral("/bin/tools/CleanFunctions && cleanCase && rm -rf 0"
                                                           " >> TIDlox.log"));
    QCOMPARE(appClean.err, QString());
    QCOMPARE(appClean.exitCode, 0);
    QVERIFY(!QFileInfo::exists(caseDir + QStringLiteral("/0")));
    QVERIFY(QFileInfo::exists(caseDir + QStringLiteral("/0.orig/U")));
}

// Time-like names are common outside cases (a folder "2020" in a home
// folder); without system or constant nothing may be removed, and the
// failure stops the "&& rm -rf 0" that follows in the application's line.
void tst_OpenFoamPlatform::cleanCaseRefusesFolderThatIsNoCase()
{
    // A plain folder with neither a system nor a constant subfolder.
    QTemporaryDir dir; // a plain folder, no case
    QVERIFY(dir.isValid());
    // A time-like "2020", a "0" folder, processor, postProcessing and a log: each would be hit if
    // cleanCase ran here.
    for (const char *file : {"2020/photo", "0/keep", "processor/keep", "postProcessing/keep", "notes.log"})
        QVERIFY(writeText(dir.filePath(QLatin1String(file)), "x\n"));
    const QStringList before = listTree(dir.path());

    const ShellResult clean = runShell(QStringLiteral("cd ") + dir.path() + QStringLiteral(" && . ") + OpenFoamDir
                                       + QStringLiteral("/bin/tools/CleanFunctions && cleanCase && rm -rf 0"));
    // cleanCase has to fail, so && skips rm -rf 0; the unchanged tree below shows that 0/keep
    // survived.
    QVERIFY(clean.exitCode != 0);
    // The refusal is reported on stderr.
    QVERIFY(clean.err.contains(QStringLiteral("not an OpenFOAM case folder")));
    QCOMPARE(listTree(dir.path()), before);
}

// A console main with QCoreApplication, since no test needs a GUI.
QTEST_GUILESS_MAIN(tst_OpenFoamPlatform)
#include "tst_OpenFoamPlatform.moc"
