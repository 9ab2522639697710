// What a run leaves when it ends in the middle of a write: case folders
// with time folders whole, cut short or half written, made here, judged as
// the record of the run says it found the case (the newest time there at its
// start, the fields its solver writes at every write).

#include "BoundedFile.h"
#include "CutTimeFolder.h"
#include "GoldenFile.h"
#include "ProcessorFolders.h"
#include "TimeFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

const QString Whole = QStringLiteral("FoamFile\n{\n    version     2.0;\n    object      U;\n}\n"
                                     "internalField   uniform (0 0 0);\n\n"
                                     "// ************************************************************************* //\n");
// Cut in the middle of its data: no closing rule.
const QString Cut = QStringLiteral("FoamFile\n{\n    version     2.0;\n    object      U;\n}\n"
                                   "internalField   nonuniform List<vector>\n300\n(\n(0 0 0)\n(0 0");

// "time/file" or "time/file:cut", "time/file:empty", "time/file:gz" /
// "time/file:gz-cut", or "time/file:gz-huge-cut": cut short after more than a
// field may inflate to.
bool makeCase(const QString &folder, const QStringList &files)
{
    for (const QString &entry : files) {
        const QString relative = entry.section(QLatin1Char(':'), 0, 0);
        const QString kind = entry.section(QLatin1Char(':'), 1);
        const QString path = QDir(folder).filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        if (relative.endsWith(QLatin1Char('/')))
            continue; // a folder alone
        const QString text = kind.contains(QLatin1String("cut")) ? Cut
                             : kind == QLatin1String("plain")   ? QStringLiteral("notes\n")
                             : kind == QLatin1String("empty")   ? QString()
                                                                : Whole;
        if (!kind.startsWith(QLatin1String("gz"))) {
            if (!GoldenFile::write(path, text))
                return false;
            continue;
        }
        QProcess gzip;
        gzip.setStandardOutputFile(path);
        if (kind == QLatin1String("gz-huge-cut")) {
            gzip.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("head -c 300M /dev/zero | gzip -1")});
        } else {
            gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
            gzip.write(Whole.toUtf8().repeated(50));
        }
        gzip.closeWriteChannel();
        if (!gzip.waitForFinished(60000) || gzip.exitCode() != 0)
            return false;
        if (kind.endsWith(QLatin1String("-cut"))) {
            // The huge one lacks its last bytes only: it inflates beyond the bound first.
            QFile file(path);
            if (!file.resize(kind.contains(QLatin1String("huge")) ? file.size() - 64 : file.size() / 2))
                return false;
        }
    }
    return true;
}

// The record of a run that found \a newest the newest time of the case at
// \a folder and of each of its processor folders, its solver writing \a fields.
RunningStep::Run runFrom(const QString &folder, const QString &newest = QStringLiteral("0"),
                         const QStringList &fields = {QStringLiteral("U")})
{
    RunningStep::Run run;
    run.fields = fields;
    run.newestAtStart.insert(QString(), newest);
    for (const QString &piece : ProcessorFolders::in(folder))
        run.newestAtStart.insert(piece, newest);
    return run;
}

} // namespace

class tst_CutTimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void findAllUntilTheNewestIsWhole_data();
    void findAllUntilTheNewestIsWhole();
    void removedInTheCaseAndItsProcessorFolders_data();
    void removedInTheCaseAndItsProcessorFolders();
    void removedUntilWholeAfterAFailure();
    void linksAreNoTimesOfTheCase();
    void checksAreBoundedInAll();
};

void tst_CutTimeFolder::find_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("newestAtStart"); // the newest time when the run started
    QTest::addColumn<QStringList>("fields");    // those its solver writes at every write
    QTest::addColumn<QString>("cut");

    const QStringList start = {"0/U", "0/p_rgh"};
    const QStringList u = {"U"};
    const QStringList first = {"0.1/U", "0.1/p_rgh", "0.1/phi", "0.1/uniform/time"};
    QTest::newRow("only the start time") << start << "0" << u << "";
    QTest::newRow("whole") << start + first + QStringList{"0.2/U", "0.2/p_rgh", "0.2/phi", "0.2/uniform/time"}
                           << "0" << u << "";
    QTest::newRow("newest file cut short")
        << start + first + QStringList{"0.2/U", "0.2/p_rgh:cut", "0.2/phi", "0.2/uniform/time"} << "0" << u << "0.2";
    QTest::newRow("newest folder not written whole")
        << start + first + QStringList{"0.2/U", "0.2/uniform/time"} << "0" << u << "0.2";
    QTest::newRow("newest folder made, nothing written yet") << start + first + QStringList{"0.2/"} << "0" << u << "0.2";
    QTest::newRow("first written folder cut") << start + QStringList{"0.1/U:cut"} << "0" << u << "0.1";
    QTest::newRow("uniform/time cut") << start + first + QStringList{"0.2/U", "0.2/p_rgh", "0.2/phi",
                                                                     "0.2/uniform/time:cut"}
                                      << "0" << u << "0.2";
    // The start folder holds what the user put there (alpha.water.orig),
    // which no written time repeats.
    QTest::newRow("start folder's own files do not count") << start + QStringList{"0/alpha.water.orig", "0.1/U"}
                                                           << "0" << u << "";
    QTest::newRow("a file no solver wrote") << start + first + QStringList{"0.2/U", "0.2/p_rgh", "0.2/phi",
                                                                           "0.2/uniform/time", "0.2/notes:plain"}
                                            << "0" << u << "";
    QTest::newRow("an older folder cut is left alone")
        << start + QStringList{"0.1/U:cut", "0.2/U"} << "0" << u << "";
    // Forces written at every step put their own fields in folders of
    // their own: no run can start from one.
    QTest::newRow("a function object's fields since the last write")
        << start + first + QStringList{"0.1001/force", "0.1001/moment", "0.1002/force", "0.1002/moment"} << "0" << u << "0.1002";
    QTest::newRow("gzipped, whole") << start + QStringList{"0.1/U.gz:gz", "0.2/U.gz:gz"} << "0" << u << "";
    QTest::newRow("gzipped, cut short") << start + QStringList{"0.1/U.gz:gz", "0.2/U.gz:gz-cut"} << "0" << u << "0.2";
    // OpenFOAM writes no empty file: a full disk leaves them.
    QTest::newRow("fields left empty") << start + first
                                              + QStringList{"0.2/U", "0.2/p_rgh:empty", "0.2/phi:empty",
                                                            "0.2/uniform/time"}
                                       << "0" << u << "0.2";
    // Only what the run began is judged: a time there before it is someone's.
    QTest::newRow("a user's empty file in the time the run started from")
        << start + first + QStringList{"0.2/U", "0.2/p_rgh", "0.2/phi", "0.2/uniform/time", "0.2/checked:empty"}
        << "0.2" << u << "";
    QTest::newRow("a time there before the run, cut") << start + first + QStringList{"0.2/U:cut"} << "0.2" << u << "";
    // The first write has no earlier one to be held against: the fields the
    // solver writes at every write say what it lacks.
    QTest::newRow("the first write without one of the solver's fields")
        << start + QStringList{"0.05/U", "0.05/alpha.water", "0.05/uniform/time"} << "0"
        << QStringList{"U", "p_rgh", "alpha.water"} << "0.05";
    QTest::newRow("the first write with the solver's fields")
        << start + QStringList{"0.05/U", "0.05/p_rgh.gz:gz", "0.05/alpha.water", "0.05/uniform/time"} << "0"
        << QStringList{"U", "p_rgh", "alpha.water"} << "";
    // An earlier write of the run shows what the solver writes: a field the
    // settings name that it never wrote is no field it lacks.
    QTest::newRow("a field the solver's earlier write lacks too")
        << start + first + QStringList{"0.2/U", "0.2/p_rgh", "0.2/phi", "0.2/uniform/time"} << "0"
        << QStringList{"U", "k"} << "";
    // Judged by inflating no further than a field may go: not judged, and
    // no time spent inflating the rest.
    QTest::newRow("gzipped, past a field's bound") << start + QStringList{"0.1/U.gz:gz", "0.2/U.gz:gz-huge-cut"}
                                                   << "0" << u << "";
}

void tst_CutTimeFolder::find()
{
    QFETCH(QStringList, files);
    QFETCH(QString, newestAtStart);
    QFETCH(QStringList, fields);
    QFETCH(QString, cut);
    QTemporaryDir dir;
    QVERIFY(makeCase(dir.path(), files));
    // Judged without any program: none is waited on.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    const QStringList found = CutTimeFolder::find(dir.path(), QString(), runFrom(dir.path(), newestAtStart, fields));
    qputenv("PATH", path);
    QCOMPARE(found.value(0), cut);
    QVERIFY(found.size() <= 1);
}

void tst_CutTimeFolder::findAllUntilTheNewestIsWhole_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("cut");

    const QStringList start = {"0/U", "0/p_rgh"};
    const QStringList first = {"0.1/U", "0.1/p_rgh", "0.1/uniform/time"};
    QTest::newRow("whole") << start + first << QStringList();
    QTest::newRow("forces at every step after the last write")
        << start + first + QStringList{"0.1001/force", "0.1002/force", "0.1003/force"}
        << QStringList{"0.1003", "0.1002", "0.1001"};
    QTest::newRow("a write cut short, after forces")
        << start + first + QStringList{"0.1001/force", "0.2/U", "0.2/p_rgh:cut", "0.2/uniform/time"}
        << QStringList{"0.2", "0.1001"};
    QTest::newRow("the first write is never judged by the start time")
        << start + QStringList{"0/alpha.water.orig", "0.1/U", "0.1/uniform/time"} << QStringList();
}

// After a failed run every folder no run can start from goes, newest first,
// until the newest is whole.
void tst_CutTimeFolder::findAllUntilTheNewestIsWhole()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, cut);
    QTemporaryDir dir;
    QVERIFY(makeCase(dir.path(), files));
    QCOMPARE(CutTimeFolder::find(dir.path(), QString(), runFrom(dir.path()), true), cut);
}

void tst_CutTimeFolder::removedInTheCaseAndItsProcessorFolders_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("removed");

    const QStringList whole = {"0/U", "0.orig/U", "constant/polyMesh/", "processor0/0/U", "processor0/0.1/U",
                               "processor0/0.1/p_rgh", "processor0/0.2/U", "processor0/0.2/p_rgh",
                               "processor1/0/U", "processor1/0.1/U", "processor1/0.1/p_rgh", "processor1/0.2/U",
                               "processor1/0.2/p_rgh"};
    // Shaped like a processor folder whose newest time lacks a file.
    const auto userFolder = [](const QString &name) {
        return QStringList{name + "/0/U", name + "/0.1/U", name + "/0.1/p_rgh", name + "/0.2/U"};
    };
    QTest::newRow("a time cut in one processor folder")
        << QStringList{"0/U", "0.orig/U", "constant/polyMesh/", "processor0/0/U", "processor0/0.1/U",
                       "processor0/0.2/U:cut", "processor1/0/U", "processor1/0.1/U", "processor1/0.2/U"}
        << QStringList{"processor0/0.2", "processor1/0.2"};
    QTest::newRow("processor folders whole") << whole << QStringList();
    // These once made the whole processor0/0.2 and processor1/0.2 go.
    QTest::newRow("ProcessorNotes/") << whole + userFolder("ProcessorNotes") << QStringList();
    QTest::newRow("PROCESSOR_x/") << whole + userFolder("PROCESSOR_x") << QStringList();
    QTest::newRow("processorA/") << whole + userFolder("processorA") << QStringList();
    QTest::newRow("processor/") << whole + userFolder("processor") << QStringList();
}

// A parallel run writes in each processor folder; a time cut in one goes from
// all of them (the pieces are read together). Folders that are not processor
// folders are no pieces: a time of theirs that looks cut removes nothing.
// Everything else of the case stays.
void tst_CutTimeFolder::removedInTheCaseAndItsProcessorFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, removed);
    QTemporaryDir dir;
    QVERIFY(makeCase(dir.path(), files));
    QStringList kept;
    for (const QString &entry : files) {
        const QString relative = entry.section(QLatin1Char(':'), 0, 0);
        const bool gone = std::any_of(removed.cbegin(), removed.cend(), [&](const QString &folder) {
            return relative.startsWith(folder + QLatin1Char('/'));
        });
        if (!gone && !relative.endsWith(QLatin1Char('/')))
            kept.append(relative);
    }
    kept.sort();

    QStringList failed;
    const RunningStep::Run run = runFrom(dir.path());
    QCOMPARE(CutTimeFolder::removeIn(dir.path(), run, failed), removed);
    QCOMPARE(failed, QStringList());
    QStringList left;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        left.append(QDir(dir.path()).relativeFilePath(it.next()));
    left.sort();
    QCOMPARE(left, kept);
    QCOMPARE(CutTimeFolder::removeIn(dir.path(), run, failed), QStringList());
}

// A stop removes the one folder it cut; after a failure every folder
// without the solver's fields goes, in the case and in every processor folder.
void tst_CutTimeFolder::removedUntilWholeAfterAFailure()
{
    QTemporaryDir dir;
    QStringList files = {"0.orig/U", "constant/polyMesh/"};
    for (const QString processor : {"processor0/", "processor1/"})
        files << processor + "0/U" << processor + "0.1/U" << processor + "0.1/uniform/time"
              << processor + "0.1001/force" << processor + "0.1002/force";
    QVERIFY(makeCase(dir.path(), files));
    QStringList failed;
    const RunningStep::Run run = runFrom(dir.path());
    QCOMPARE(CutTimeFolder::removeIn(dir.path(), run, failed), QStringList({"processor0/0.1002", "processor1/0.1002"}));
    QCOMPARE(CutTimeFolder::removeIn(dir.path(), run, failed, true),
             QStringList({"processor0/0.1001", "processor1/0.1001"}));
    QCOMPARE(failed, QStringList());
    for (const char *processor : {"processor0", "processor1"})
        QCOMPARE(QDir(dir.filePath(processor)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"0", "0.1"}));
}

// A time folder or a processor folder that is a link leads out of the case:
// it is no time of the case's, and nothing is removed through it, however cut
// what it leads to looks.
void tst_CutTimeFolder::linksAreNoTimesOfTheCase()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("case"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(makeCase(folder, {"0/U", "0.1/U", "0.1/uniform/time", "processor0/0/U", "processor0/0.1/U"}));
    QVERIFY(makeCase(outside, {"results/precious.txt:plain", "results/sub/thesis.tex:plain", "pieces/0/U",
                               "pieces/0.1/U", "pieces/0.2/U:cut"}));
    QVERIFY(QFile::link(outside + "/results", folder + "/1e9"));
    QVERIFY(QFile::link(outside + "/pieces", folder + "/processor1"));
    QVERIFY(QFile::link(outside + "/pieces/0.2", folder + "/processor0/0.2"));
    const auto filesIn = [](const QString &root) {
        QStringList files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(root).relativeFilePath(it.next()) + QLatin1Char('=') + GoldenFile::read(it.filePath()));
        files.sort();
        return files;
    };
    const QStringList before = filesIn(outside);

    QStringList names;
    for (const TimeFolder &time : listTimeFolders(folder))
        names.append(time.name);
    QCOMPARE(names, QStringList({"0", "0.1"}));
    QCOMPARE(linkedTimeFolders(folder), QStringList({"1e9"}));
    QStringList failed;
    QCOMPARE(CutTimeFolder::removeIn(folder, runFrom(folder), failed, true), QStringList());
    QCOMPARE(failed, QStringList());
    QCOMPARE(filesIn(outside), before);
    QVERIFY(QFileInfo(folder + "/1e9").isSymLink() && QFileInfo(folder + "/processor0/0.2").isSymLink());
}

// The checks of one step read and inflate no more than their bound in all:
// past it a file is named unjudged and not read; a compressed file stored
// larger than a field may inflate to is refused at once, nothing read.
void tst_CutTimeFolder::checksAreBoundedInAll()
{
    QTemporaryDir dir;
    // Four fields that inflate to 50 copies of a small field each, whole.
    QVERIFY(makeCase(dir.path(), {"0/U", "0.1/a.gz:gz", "0.1/b.gz:gz", "0.1/c.gz:gz", "0.1/d.gz:gz"}));
    const qint64 each = Whole.toUtf8().size() * 50;
    QFile huge(dir.filePath("0.1/e.gz"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(BoundedFile::FieldBytes + 1));
    huge.close();
    CutTimeFolder::Bound bound(each * 2 + each / 2);
    QVERIFY(!CutTimeFolder::isCut(huge.fileName()));
    QCOMPARE(bound.used(), qint64(0));
    for (const char *name : {"a.gz", "b.gz", "c.gz", "d.gz"})
        QVERIFY(!CutTimeFolder::isCut(dir.filePath(QStringLiteral("0.1/") + name)));
    // a and b judged whole; c stopped by the room left, d not read at all.
    QCOMPARE(bound.unjudged(), QStringList({dir.filePath("0.1/c.gz"), dir.filePath("0.1/d.gz")}));
    QVERIFY2(bound.used() <= each * 2 + each / 2 + 3 * QFileInfo(dir.filePath("0.1/a.gz")).size(),
             qPrintable(QString::number(bound.used())));
    QVERIFY(bound.used() >= each * 2);
}

QTEST_MAIN(tst_CutTimeFolder)
#include "tst_CutTimeFolder.moc"
