// A step never writes through a link that leads out of its project. Every
// row of the step table is run with each folder it names (what it makes
// anew and writes, and the folders above them in the case; the pieces of a
// run in parallel) made a link to a folder outside the project, its
// program a stand-in that writes into that folder. Where the step would
// write through the link, it is stopped before anything moves, naming the
// link, the case stays as it was and the stand-in never ran; where it only
// makes the folder anew, the link goes as a link. Either way nothing
// outside the project changes. A new row is tested as it is. Real blockMesh
// shows it on a linked constant/polyMesh.

#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "ShellCommand.h"
#include "StepContract.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);
const QString Written = QStringLiteral("written-by-the-step");

// A case as the steps leave it, every folder a row names there, with a file in each.
bool writeCase(const QString &folder)
{
    for (const char *file : {"system/controlDict", "constant/polyMesh/points", "constant/polyMesh/faces",
                             "constant/polyMesh/sets/old", "constant/triSurface/obstacle.stl",
                             "constant/triSurface/obstacle.eMesh", "constant/extendedFeatureEdgeMesh/obstacle",
                             "0.orig/U", "0/U", "0.05/U", "postProcessing/probes/0/p", "processor0/0/U"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        if (!QDir().mkpath(QFileInfo(path).path()) || !GoldenFile::write(path, QLatin1String(file) + QLatin1Char('\n')))
            return false;
    }
    return true;
}

// The folders of the case a row names, each with whether the step writes
// through it: a folder above what it makes anew or writes, or one it writes
// into or reads back. One it only makes anew is set aside before the step
// (a link there goes as a link), so nothing is written through it.
QList<QPair<QString, bool>> foldersNamed(const QString &caseFolder, const StepContract &row)
{
    QStringList named = row.replaced + row.writes;
    if (!row.copyTo.isEmpty())
        named.append(row.copyTo);
    QList<QPair<QString, bool>> folders;
    const auto add = [&](const QString &folder, bool through) {
        if (!QFileInfo(QDir(caseFolder).filePath(folder)).isDir())
            return;
        for (auto &known : folders) {
            if (known.first == folder) {
                known.second = known.second || through;
                return;
            }
        }
        folders.append({folder, through});
    };
    for (const QString &entry : qAsConst(named)) {
        const QStringList parts = entry.split(QLatin1Char('/'));
        for (int depth = 1; depth < parts.size(); ++depth)
            add(parts.mid(0, depth).join(QLatin1Char('/')), true);
        const bool madeAnewOnly = row.replaced.contains(entry) && !row.readBack.contains(entry)
                                  && !row.writes.contains(entry);
        add(entry, !madeAnewOnly);
    }
    return folders;
}

// Moves \a entry of \a caseFolder to \a target and leaves a link to it in its place.
bool linkAway(const QString &caseFolder, const QString &entry, const QString &target)
{
    const QString path = QDir(caseFolder).filePath(entry);
    return QDir().mkpath(QFileInfo(target).path()) && QDir().rename(path, target) && QFile::link(target, path);
}

} // namespace

class tst_LinkedOutFolders : public QObject
{
    Q_OBJECT

private slots:
    void stepStopsBeforeWritingOut_data();
    void stepStopsBeforeWritingOut();
    void blockMeshOnALinkedMesh();
};

void tst_LinkedOutFolders::stepStopsBeforeWritingOut_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("folder");   // made a link
    QTest::addColumn<bool>("outside");     // to a folder outside the project, else inside it
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("standIn");  // the folder the stand-in writes into; empty: the link's

    QTemporaryDir dir;
    QVERIFY(writeCase(dir.path()));
    for (const StepContract &row : StepContract::rows()) {
        for (const auto &folder : foldersNamed(dir.path(), row)) {
            const QString name = row.code + QLatin1Char(' ') + folder.first
                                 + (folder.second ? QString() : QStringLiteral(", made anew as a link"));
            QTest::newRow(qPrintable(name)) << row.code << folder.first << true << false << folder.second << QString();
        }
        if (row.output == StepContract::Output::NewTimes) {
            QTest::newRow(qPrintable(row.code + QStringLiteral(" processor0 in parallel")))
                << row.code << QStringLiteral("processor0") << true << true << true << QString();
            // A serial run writes no piece.
            QTest::newRow(qPrintable(row.code + QStringLiteral(" processor0, serial")))
                << row.code << QStringLiteral("processor0") << true << false << false << QStringLiteral("postProcessing");
        }
    }
    // A link within the project is written through, as OpenFOAM does.
    QTest::newRow("blockMesh constant/polyMesh within the project")
        << QStringLiteral("blockMesh") << QStringLiteral("constant/polyMesh") << false << false << false << QString();
}

void tst_LinkedOutFolders::stepStopsBeforeWritingOut()
{
    QFETCH(QString, code);
    QFETCH(QString, folder);
    QFETCH(bool, outside);
    QFETCH(bool, parallel);
    QFETCH(bool, stopped);
    QFETCH(QString, standIn);
    if (standIn.isEmpty())
        standIn = folder;
    QTemporaryDir dir;
    const auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString project = dir.filePath(QStringLiteral("flume"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(writeCase(project));
    const QString target = (outside ? elsewhere : project + QStringLiteral("/shared")) + QLatin1Char('/')
                           + QString(folder).replace(QLatin1Char('/'), QLatin1Char('_'));
    QVERIFY(linkAway(project, folder, target));
    QVERIFY(QDir().mkpath(elsewhere));
    const QStringList outsideBefore = ProjectTestKit::snapshot(elsewhere);
    const QStringList caseBefore = ProjectTestKit::snapshot(project);

    // The stand-in writes into the folder, through the link.
    ShellCommand shell;
    shell.folder = project;
    shell.logPath = project + QStringLiteral("/TIDlox.log");
    shell.command = QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                QStringLiteral("mkdir -p \"$0\" && echo step > \"$0/") + Written + QStringLiteral("\""),
                                standIn};
    if (parallel)
        shell.command.append(QStringLiteral("-parallel"));
    StepContract::of(code).applyTo(shell);
    const StepResult result = shell.run();

    const QString written = QDir(project).filePath(standIn + QLatin1Char('/') + Written);
    // Whatever the step did, nothing outside the project changed.
    QCOMPARE(ProjectTestKit::snapshot(elsewhere), outsideBefore);
    if (!stopped) {
        QVERIFY2(!result.text.contains(QStringLiteral("leads out of the project")), qPrintable(result.text));
        QVERIFY2(result.success || !result.afterwards.isEmpty() || QFileInfo::exists(written), qPrintable(result.text));
        return;
    }
    QVERIFY(!result.success);
    QVERIFY2(result.text.startsWith(QStringLiteral("sh -c mkdir -p \"$0\" && echo step > \"$0/") + Written + "\" " + folder
                                    + (parallel ? QStringLiteral(" -parallel") : QString()) + " failed: " + folder
                                    + QStringLiteral(" leads out of the project, to ") + target
                                    + QStringLiteral(", where the step would write: nothing outside the project is "
                                                     "written. Make ")
                                    + folder + QStringLiteral(" a folder of the project")),
             qPrintable(result.text));
    QVERIFY(!QFileInfo::exists(written));
    QCOMPARE(ProjectTestKit::snapshot(project), caseBefore);
}

// blockMesh on a project whose constant/polyMesh is a link to a mesh kept
// elsewhere (another case's): it does not start, says why, and the mesh
// there keeps its bytes.
void tst_LinkedOutFolders::blockMeshOnALinkedMesh()
{
    QTemporaryDir dir;
    const auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString other = dir.filePath(QStringLiteral("other"));
    QVERIFY(OpenFoamCase::writeBaseCase(other));
    const OpenFoamCase::Result meshed = OpenFoamCase::run(other, QStringLiteral("blockMesh"));
    QVERIFY2(meshed.exitCode == 0, qPrintable(meshed.report()));
    const QString mesh = other + QStringLiteral("/constant/polyMesh");

    const QString folder = dir.filePath(QStringLiteral("flume"));
    {
        ProcessProject made(folder);
        QCOMPARE(made.createProject(), 1);
        QCOMPARE(made.loadPathOpenFoam(OpenFoamDir, true), 0);
    }
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(folder));
    // A finer mesh than the one there: blockMesh would rewrite every file.
    QVERIFY(OpenFoamCase::replaceInFile(folder + QStringLiteral("/system/blockMeshDict"), "(20 1 10)", "(40 1 20)"));
    QVERIFY(QDir(folder + QStringLiteral("/constant/polyMesh")).removeRecursively());
    QVERIFY(QFile::link(mesh, folder + QStringLiteral("/constant/polyMesh")));
    const QStringList before = ProjectTestKit::snapshot(mesh);

    ProcessProject project(folder);
    QString failed;
    QCOMPARE(project.loadProject(failed), 0);
    FunctionsFOAM runner(&project);
    QSignalSpy spy(&runner, &FunctionsFOAM::finishThread);
    QVERIFY(runner.execute(QStringLiteral("blockMesh")));
    QVERIFY(spy.wait(120000));
    const StepResult result = spy.first().first().value<StepResult>();
    QVERIFY(!result.success);
    QVERIFY2(result.text.startsWith(QStringLiteral("blockMesh failed: constant/polyMesh leads out of the project, to ")
                                    + QFileInfo(mesh).canonicalFilePath()),
             qPrintable(result.text));
    QCOMPARE(ProjectTestKit::snapshot(mesh), before);
    QVERIFY(QFileInfo(folder + QStringLiteral("/constant/polyMesh")).isSymLink());
}

QTEST_MAIN(tst_LinkedOutFolders)
#include "tst_LinkedOutFolders.moc"
