// An STL import killed anywhere, its copy included, then the project opened
// again: the surface is listed with its file and twin, or nothing of it is
// left. The suite runs itself as the importing program (TIDLOX_STL_IMPORT_HELPER
// set): the steps the import page takes, with a pause after each piece copied
// so that kills land inside the copy.

#include "BinaryStl.h"
#include "FileSnappyHexMeshDict.h"
#include "ProcessProject.h"
#include "StlImport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace {

const char *const HelperVariable = "TIDLOX_STL_IMPORT_HELPER";
const int PauseAfterPieceMs = 60;

void say(const char *what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// The import page's steps: read, stage (copy and twin under temporary
// names), list in snappyHexMeshDict, give the files their names.
int importAsThePageDoes(const QString &chosen, const QString &folder)
{
    ProcessProject project(folder);
    QString failed;
    if (project.loadProject(failed) != 0)
        return 2;
    StlImport import(chosen, project.pathTriSurface());
    if (!import.read())
        return 3;
    say("read");
    if (!import.stage([](qint64, qint64) {
            say("copied");
            QThread::msleep(PauseAfterPieceMs);
        }))
        return 4;
    say("staged");
    int status = 0;
    const Geometry surface = project.snappyHexMeshDict->new_Geometry_Import(import.fileName(), import.model(), &status);
    if (status != 0 || surface.name.isEmpty())
        return 5;
    say("listed");
    if (!import.complete())
        return 6;
    say("done");
    return 0;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A binary strip of \a triangles distinct triangles.
QByteArray strip(int triangles)
{
    QByteArray bytes = BinaryStl::header("strip", quint32(triangles));
    for (int i = 0; i < triangles; ++i) {
        const float x = float(i) * 0.01f;
        BinaryStl::appendFacet(bytes, {0, 0, 1}, {x, 0, 0.1f}, {x + 0.01f, 0, 0.1f}, {x, 0.5f, 0.2f});
    }
    return bytes;
}

QStringList listedIn(const QString &project)
{
    FileSnappyHexMeshDict onDisk(project);
    onDisk.load();
    QStringList names;
    for (const Geometry &geometry : onDisk.LstGeometry())
        names.append(geometry.name);
    return names;
}

} // namespace

class tst_StlImportKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAnywhere();

private:
    /// A new project with a snappyHexMeshDict and no surface; its folder.
    QString newProject(const QString &name);
    QProcess *startImport(const QString &project);

    QTemporaryDir dir;
    QString chosen;
    QByteArray twin;
    int pieces = 0;
    qint64 wholeImportMs = 0;
};

QString tst_StlImportKill::newProject(const QString &name)
{
    const QString folder = dir.filePath(name);
    ProcessProject project(folder);
    if (project.createProject() != 1 || project.snappyHexMeshDict->createFile() != 0)
        return QString();
    return folder;
}

QProcess *tst_StlImportKill::startImport(const QString &project)
{
    auto *import = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(HelperVariable), QStringLiteral("1"));
    import->setProcessEnvironment(environment);
    import->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    import->start(QCoreApplication::applicationFilePath(), {chosen, project});
    return import;
}

void tst_StlImportKill::initTestCase()
{
    QVERIFY(dir.isValid());
    // Four pieces to copy: kills can land before, between and after them.
    const QByteArray surface = strip(70000);
    pieces = int((surface.size() + (1 << 20) - 1) >> 20);
    QCOMPARE(pieces, 4);
    chosen = dir.filePath(QStringLiteral("mine/reef.stl"));
    QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(surface) == surface.size());
    file.close();

    // An import left alone gives the files every other run is compared with.
    const QString whole = newProject(QStringLiteral("whole"));
    QVERIFY(!whole.isEmpty());
    QElapsedTimer clock;
    clock.start();
    QScopedPointer<QProcess> import(startImport(whole));
    QVERIFY(import->waitForFinished(120000));
    wholeImportMs = clock.elapsed();
    QCOMPARE(import->exitCode(), 0);
    QCOMPARE(import->readAllStandardOutput().count("copied"), pieces);
    QCOMPARE(listedIn(whole), QStringList("reef.stl"));
    twin = bytesOf(whole + "/constant/triSurface/reef.obj");
    QVERIFY(twin.contains("\nf "));
}

// 24 kills: 12 inside the copy (after its first, second, ... piece) and 12
// spread over the whole import. After each, no surface file outside the
// dictionary and no short twin; after the next opening, no temporary file and
// either the whole surface or none of it.
void tst_StlImportKill::killedAnywhere()
{
    int inCopy = 0;
    int listedAfterOpening = 0;
    for (int run = 0; run < 24; ++run) {
        const QString project = newProject(QStringLiteral("run%1").arg(run));
        QVERIFY(!project.isEmpty());
        const QString triSurface = project + QStringLiteral("/constant/triSurface");
        QScopedPointer<QProcess> import(startImport(project));
        QVERIFY(import->waitForStarted());
        QElapsedTimer clock;
        clock.start();
        QByteArray said;
        const auto waitUntil = [&](const std::function<bool()> &heard) {
            while (!heard() && import->state() == QProcess::Running) {
                import->waitForReadyRead(100);
                said += import->readAllStandardOutput();
            }
        };
        if (run < 12) {
            // After piece 1 + run % pieces, a little into the pause that follows it.
            const int piece = 1 + run % pieces;
            waitUntil([&] { return said.count("copied") >= piece; });
            QThread::msleep(ulong(run * 7 % PauseAfterPieceMs));
        } else if (run < 23) {
            QThread::msleep(ulong(wholeImportMs * (run - 12) / 12 + 20));
        } else {
            // However slow the machine, one kill lands after the listing.
            waitUntil([&] { return said.contains("listed"); });
        }
        import->kill();
        QVERIFY(import->waitForFinished(30000));
        said += import->readAllStandardOutput();
        const bool copying = said.contains("copied") && !said.contains("staged");
        inCopy += copying ? 1 : 0;
        const QString where = QStringLiteral("run %1 stopped after: %2").arg(run).arg(QString::fromLatin1(said).simplified());

        // What the kill left.
        const QStringList listed = listedIn(project);
        for (const QString &stl : QDir(triSurface).entryList({QStringLiteral("*.stl")}, QDir::Files))
            QVERIFY2(listed.contains(stl), qPrintable(where + QStringLiteral(": unlisted ") + stl));
        for (const QString &obj : QDir(triSurface).entryList({QStringLiteral("*.obj")}, QDir::Files))
            QVERIFY2(bytesOf(triSurface + QLatin1Char('/') + obj) == twin, qPrintable(where + QStringLiteral(": half twin")));

        // The next opening settles it.
        ProcessProject reopened(project);
        QString failed;
        QVERIFY2(reopened.loadProject(failed) == 0,
                 qPrintable(where + QStringLiteral(": ") + failed + QStringLiteral(" ") + reopened.loadError()));
        QCOMPARE(reopened.openingNotes(), QStringList());
        const QStringList left = QDir(triSurface).entryList(QDir::Files);
        if (listedIn(project).contains(QStringLiteral("reef.stl"))) {
            ++listedAfterOpening;
            QVERIFY2(left == QStringList({"reef.obj", "reef.stl"}), qPrintable(where + ": " + left.join(' ')));
            QVERIFY2(bytesOf(triSurface + "/reef.stl") == bytesOf(chosen), qPrintable(where));
            QVERIFY2(bytesOf(triSurface + "/reef.obj") == twin, qPrintable(where));
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(where + ": " + left.join(' ')));
        }
    }
    // The kills reached into the copy, and both outcomes happened.
    QVERIFY2(inCopy >= 10, qPrintable(QString::number(inCopy)));
    QVERIFY(listedAfterOpening > 0 && listedAfterOpening < 24);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(HelperVariable)) {
        const QStringList arguments = QCoreApplication::arguments();
        return arguments.size() == 3 ? importAsThePageDoes(arguments.at(1), arguments.at(2)) : 1;
    }
    tst_StlImportKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_StlImportKill.moc"
