// Steps of Debian's real OpenFOAM that end "well" (status 0, "End") while
// the files they write are cut short: on a full disk (a small file system of
// the test's own, else a limit on the file size) and when killed. The step
// fails, says why, and the mesh that was there is back in its place.

#include "FileBoundary.h"
#include "FileSizeLimit.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "ShellCommand.h"
#include "SmallDisk.h"
#include "StepOutput.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
const int StepTimeoutMs = 240000;

// Every file below \a folder with a digest of its bytes.
QStringList digests(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.append(QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    }
    files.sort();
    return files;
}

// The base flume (20 x 10 cells) as a project in \a folder, meshed once.
struct Flume
{
    explicit Flume(const QString &projectFolder)
        : folder(projectFolder)
    {
        ready = OpenFoamCase::writeBaseCaseAsProject(folder) && open();
        if (!ready)
            return;
        project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        ready = run(QStringLiteral("blockMesh")).success;
    }
    ~Flume()
    {
        runner.reset();
        project.reset();
    }

    bool open()
    {
        runner.reset();
        project = std::make_unique<ProcessProject>(folder);
        QString failed;
        if (project->loadProject(failed) != 0 || project->loadPathOpenFoam(OpenFoamDir, true) != 0)
            return false;
        runner = std::make_unique<FunctionsFOAM>(project.get());
        return true;
    }
    StepResult run(const QString &code)
    {
        QSignalSpy spy(runner.get(), &FunctionsFOAM::finishThread);
        StepResult none;
        none.text = code + QStringLiteral(": no result");
        if (!runner->execute(code) || !spy.wait(StepTimeoutMs))
            return none;
        return spy.first().first().value<StepResult>();
    }
    QString path(const QString &relative) const { return QDir(folder).filePath(relative); }
    QString mesh() const { return path(QStringLiteral("constant/polyMesh")); }
    /// The block's cells as "(nx 1 nz)" in blockMeshDict, read again.
    bool setCells(const QString &cells)
    {
        return OpenFoamCase::replaceInFile(path("system/blockMeshDict"), "(20 1 10)", cells) && open();
    }

    QString folder;
    std::unique_ptr<ProcessProject> project;
    std::unique_ptr<FunctionsFOAM> runner;
    bool ready = false;
};

} // namespace

class tst_StepOutputOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void meshOnAFullDiskKeepsTheOldOne();
    void noRoomIsToldBeforehand();
    void noRoomForTheCopyOfZero_data();
    void noRoomForTheCopyOfZero();
    void killedMeshStepLeavesTheOldMesh();
    void checkMeshVerdict_data();
    void checkMeshVerdict();
    void checkMeshVerdictIsTheStepsResult();
    void usersSetIsNotCheckMeshsOutput();
};

// blockMesh writes a mesh larger than the room left: OpenFOAM ends well with
// its files cut short or empty. The step fails naming them and the disk
// (full, with its free space), and the mesh that was there is whole again.
void tst_StepOutputOpenFoam::meshOnAFullDiskKeepsTheOldOne()
{
    SmallDisk disk(4 << 20);
    QTemporaryDir plain;
    Flume flume((disk.isMounted() ? disk.path() : plain.path()) + QStringLiteral("/flume"));
    QVERIFY(flume.ready);
    // On the small disk twice the cells: more than the room left, but not so
    // much that the room could be seen to be missing before the step starts.
    // Without it, files larger than the run log may grow to are cut.
    QVERIFY(flume.setCells(disk.isMounted() ? QStringLiteral("(40 1 10)") : QStringLiteral("(200 1 100)")));
    const QStringList before = digests(flume.mesh());
    const qint64 meshBytes = StepOutput::sizeOf(flume.mesh());
    std::unique_ptr<FileSizeLimit> limit;
    if (disk.isMounted())
        QVERIFY(disk.fillUntil(StepOutput::meshBytes(400) + meshBytes / 4));
    else
        limit = std::make_unique<FileSizeLimit>(QFileInfo(flume.path("TIDlox.log")).size() + (64 << 10));

    const StepResult result = flume.run(QStringLiteral("blockMesh"));
    limit.reset();
    QVERIFY2(!result.success, qPrintable(result.text));
    // On a full disk OpenFOAM ends well; over the size limit it sees the
    // failed write itself.
    const QRegularExpression cause(
        disk.isMounted() ? QStringLiteral("^blockMesh failed: the mesh is not whole: constant/polyMesh/\\w+ (is empty|"
                                          "was cut short).*: the disk holding ")
                               + QRegularExpression::escape(flume.mesh()) + QStringLiteral(" is full \\([^)]+ free\\)$")
                         : QStringLiteral("FOAM FATAL IO ERROR"));
    QVERIFY2(cause.match(result.text).hasMatch(), qPrintable(result.text));
    // The box names the disk with its room also where OpenFOAM said the cause.
    QVERIFY2(result.disk.startsWith(disk.isMounted() ? QStringLiteral("the disk holding ") : QString())
                 && result.disk.contains(disk.isMounted() ? QStringLiteral(" is full (") : QStringLiteral(" are free on ")),
             qPrintable(result.disk));
    QCOMPARE(result.afterwards, QStringLiteral("The previous constant/polyMesh is back in its place."));
    QCOMPARE(digests(flume.mesh()), before);
    QVERIFY(!QFileInfo::exists(flume.path(ShellCommand::asideName(QStringLiteral("constant/polyMesh")))));
    // The project stays usable: opened again, its mesh and fields are read.
    QVERIFY(flume.open());
    QCOMPARE(flume.project->boundary->LstBoundary().size(), 6);
}

// A disk without room for the new mesh (as blockMeshDict's cells make it):
// said before blockMesh starts, and nothing of the case changes.
void tst_StepOutputOpenFoam::noRoomIsToldBeforehand()
{
    SmallDisk disk(4 << 20);
    if (!disk.isMounted())
        QSKIP("a small file system of the test's own cannot be mounted here");
    Flume flume(disk.path() + QStringLiteral("/flume"));
    QVERIFY(flume.ready);
    QVERIFY(flume.setCells(QStringLiteral("(200 1 100)")));
    QVERIFY(disk.fillUntil(256 << 10));
    const QStringList before = digests(flume.folder);
    const StepResult result = flume.run(QStringLiteral("blockMesh"));
    QVERIFY(!result.success);
    QVERIFY2(QRegularExpression(QStringLiteral("^blockMesh failed: the disk holding ")
                                + QRegularExpression::escape(flume.folder)
                                + QStringLiteral(" has [0-9.]+ kB free, and the new mesh needs about [0-9.]+ MB, so "
                                                 "the step was not started\\. The mesh there is kept; free some "
                                                 "space, then run it again\\.$"))
                 .match(result.text)
                 .hasMatch(),
             qPrintable(result.text));
    QCOMPARE(digests(flume.folder), before);
}

void tst_StepOutputOpenFoam::noRoomForTheCopyOfZero_data()
{
    QTest::addColumn<qint64>("left"); // the bytes left on the disk
    QTest::addColumn<QString>("cause"); // the failure's start, before the disk's room

    // Room for the record of the running step (a page), none for the copy.
    QTest::newRow("no room for the copy") << qint64(4096) << "\"0.orig\" could not be copied to \"0\": .+";
    // Nothing is set aside that no record says was.
    QTest::newRow("no room for the record")
        << qint64(0) << "the record of the running step, .+, could not be written \\(.+\\), so nothing was set aside";
}

// setFields copies 0.orig into 0 before it runs. On a disk without room for
// the copy, Qt says only "Cannot create .../0/alpha.water for output": the
// failure names the disk and its room too, and the 0 that was there is back.
void tst_StepOutputOpenFoam::noRoomForTheCopyOfZero()
{
    QFETCH(qint64, left);
    QFETCH(QString, cause);
    SmallDisk disk(4 << 20);
    if (!disk.isMounted())
        QSKIP("a small file system of the test's own cannot be mounted here");
    Flume flume(disk.path() + QStringLiteral("/flume"));
    QVERIFY(flume.ready);
    const StepResult first = flume.run(QStringLiteral("setFields"));
    QVERIFY2(first.success, qPrintable(first.text));
    const QStringList before = digests(flume.path("0"));
    QVERIFY(disk.fillUntil(left));

    const StepResult result = flume.run(QStringLiteral("setFields"));
    QVERIFY(!result.success);
    QVERIFY2(QRegularExpression(QStringLiteral("^setFields failed: ") + cause + QStringLiteral("; the disk holding ")
                                + QRegularExpression::escape(flume.folder) + QStringLiteral(" is full \\([^)]+ free\\)$"))
                 .match(result.text)
                 .hasMatch(),
             qPrintable(result.text));
    QCOMPARE(digests(flume.path("0")), before);
}

// blockMesh killed while it writes a large mesh: the step fails with the
// signal, the files it had begun go, and the mesh that was there is back.
void tst_StepOutputOpenFoam::killedMeshStepLeavesTheOldMesh()
{
    QTemporaryDir dir;
    Flume flume(dir.filePath(QStringLiteral("flume")));
    QVERIFY(flume.ready);
    QVERIFY(flume.setCells(QStringLiteral("(800 1 400)")));
    const QStringList before = digests(flume.mesh());

    QSignalSpy spy(flume.runner.get(), &FunctionsFOAM::finishThread);
    QVERIFY(flume.runner->execute(QStringLiteral("blockMesh")));
    // Killed once its new mesh folder has a file: in the middle of its writes.
    QElapsedTimer waited;
    waited.start();
    QList<int> blockMesh;
    while (waited.elapsed() < StepTimeoutMs) {
        blockMesh = ProjectTestKit::processIdsIn(flume.folder, QStringLiteral("blockMesh"));
        if (!blockMesh.isEmpty() && !QDir(flume.mesh()).entryList(QDir::Files).isEmpty())
            break;
        QThread::usleep(500);
    }
    QVERIFY2(!blockMesh.isEmpty(), "blockMesh ended before it could be killed while writing");
    QVERIFY(::kill(blockMesh.first(), SIGKILL) == 0);
    QVERIFY(spy.wait(StepTimeoutMs));
    const StepResult result = spy.first().first().value<StepResult>();
    QVERIFY2(!result.success, qPrintable(result.text));
    QCOMPARE(result.signal, SIGKILL);
    QCOMPARE(result.afterwards, QStringLiteral("The previous constant/polyMesh is back in its place."));
    QCOMPARE(digests(flume.mesh()), before);
    QVERIFY(!QFileInfo::exists(flume.path(ShellCommand::asideName(QStringLiteral("constant/polyMesh")))));
}

void tst_StepOutputOpenFoam::checkMeshVerdict_data()
{
    QTest::addColumn<QStringList>("lines"); // those of checkMesh's output holding checkMeshVerdictLines()
    QTest::addColumn<QString>("verdict");
    QTest::newRow("mesh OK") << QStringList() << "";
    QTest::newRow("one failed check")
        << QStringList{" ***High aspect ratio cells found, Max aspect ratio: 1200, number of cells 600",
                       "Failed 1 mesh checks."}
        << "Failed 1 mesh checks: High aspect ratio cells found, Max aspect ratio: 1200, number of cells 600.";
    QTest::newRow("a topology and a geometry check")
        << QStringList{" ***Number of edges not aligned with or perpendicular to non-empty directions: 4",
                       "    ***Zero or negative cell volume detected.  Minimum negative volume: -1e-05, Number of "
                       "negative volume cells: 2",
                       "Failed 2 mesh checks."}
        << "Failed 2 mesh checks: Number of edges not aligned with or perpendicular to non-empty directions: 4; "
           "Zero or negative cell volume detected.  Minimum negative volume: -1e-05, Number of negative volume "
           "cells: 2.";
    // Only the verdict fails the step: a marked line alone is a note.
    QTest::newRow("a marked line, no verdict")
        << QStringList{" ***High aspect ratio cells found, Max aspect ratio: 1200, number of cells 600"} << "";
}

void tst_StepOutputOpenFoam::checkMeshVerdict()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, verdict);
    QCOMPARE(StepOutput::checkMeshVerdict(lines), verdict);
}

// checkMesh ends with status 0 whatever it finds: its "Failed N mesh
// checks." fails the step, naming each check, as a mesh of 1 x 600 cells
// over 2 x 1 m (cells 1200 times longer than high) makes it say.
void tst_StepOutputOpenFoam::checkMeshVerdictIsTheStepsResult()
{
    QTemporaryDir dir;
    Flume flume(dir.filePath(QStringLiteral("flume")));
    QVERIFY(flume.ready);
    const StepResult ok = flume.run(QStringLiteral("checkMesh"));
    QVERIFY2(ok.success, qPrintable(ok.text));
    QVERIFY(flume.setCells(QStringLiteral("(1 1 600)")));
    QVERIFY(flume.run(QStringLiteral("blockMesh")).success);
    const StepResult result = flume.run(QStringLiteral("checkMesh"));
    QVERIFY(GoldenFile::read(flume.path("TIDlox.log")).contains("\nFailed 1 mesh checks.\n"));
    QVERIFY(!result.success);
    QCOMPARE(result.text, ok.text.chopped(QStringLiteral(" End").size())
                              + QStringLiteral(" failed: Failed 1 mesh checks: High aspect ratio cells found, "
                                               "Max aspect ratio: 1200, number of cells 600."));
    // It wrote the set of those cells whole; it goes because the step failed.
    QCOMPARE(result.afterwards, QStringLiteral("What the step wrote of constant/polyMesh/sets was removed, as it failed."));
    QVERIFY(!QFileInfo::exists(flume.path("constant/polyMesh/sets")));
}

// A set written by hand without the line OpenFOAM closes its files with
// (OpenFOAM reads it all the same) is given back to checkMesh to read: it is
// the user's, not checkMesh's output, and the step ends well, the set as it
// was; topoSet then reads it.
void tst_StepOutputOpenFoam::usersSetIsNotCheckMeshsOutput()
{
    QTemporaryDir dir;
    Flume flume(dir.filePath(QStringLiteral("flume")));
    QVERIFY(flume.ready);
    const QString set = flume.path("constant/polyMesh/sets/mySet");
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                        "    class       cellSet;\n    object      mySet;\n}\n\n3\n(\n0\n1\n2\n)\n");
    QVERIFY(QDir().mkpath(QFileInfo(set).path()) && GoldenFile::write(set, text));

    const StepResult result = flume.run(QStringLiteral("checkMesh"));
    QVERIFY2(result.success, qPrintable(result.text + "\n" + result.afterwards));
    QCOMPARE(GoldenFile::read(set), text);

    QVERIFY(GoldenFile::write(flume.path("system/topoSetDict"),
                              QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                                             "    object topoSetDict;\n}\nactions\n(\n    { name copied; type cellSet; "
                                             "action new; source cellToCell; set mySet; }\n);\n")));
    const OpenFoamCase::Result topoSet = OpenFoamCase::run(flume.folder, QStringLiteral("topoSet -time constant"));
    QVERIFY2(topoSet.exitCode == 0 && topoSet.output.contains("cellSet copied now size 3"), qPrintable(topoSet.report()));
}

QTEST_MAIN(tst_StepOutputOpenFoam)
#include "tst_StepOutputOpenFoam.moc"
