// Which OBJ the 3D view is given for a surface, and what happens to a file of
// the twin's name: the view's OBJ loader crashes on other writers' files, and
// such a file is the user's.
#include "BoxStl.h"
#include "HostileFiles.h"
#include "STLParser.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_SurfaceTwin : public QObject
{
    Q_OBJECT

private slots:
    void drawnFile_data();
    void drawnFile();
    void unreadableSurfaceDrawsNothing();
    void hostileFileOfTheTwinsNameStays_data();
    void hostileFileOfTheTwinsNameStays();
};

void tst_SurfaceTwin::drawnFile_data()
{
    QTest::addColumn<QByteArray>("objThere"); // the file of the twin's name before (null: none)
    QTest::addColumn<QString>("record");      // "recorded", "changed since" (recorded, then a line added) or ""
    QTest::addColumn<bool>("standInFolder");  // whether the caller has a folder for a twin of its own
    QTest::addColumn<QString>("drawn");       // "twin", "standIn" or "" (nothing drawn)

    const QByteArray others = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const QByteArray ours = "# Created using TIDlox\n# old\n";
    QTest::newRow("no twin yet: written beside the surface") << QByteArray() << "" << true << "twin";
    QTest::newRow("our twin, recorded: drawn as it is") << ours << "recorded" << true << "twin";
    // Its first line is any file's to copy: it proves nothing.
    QTest::newRow("a file begun as ours, not recorded: kept, a twin of our own drawn")
        << QByteArray("# Created using TIDlox\nf 1//1 2//1 99999999//99999999\n") << "" << true << "standIn";
    QTest::newRow("our twin changed since it was recorded: kept, a twin of our own drawn")
        << ours << "changed since" << true << "standIn";
    QTest::newRow("another program's OBJ: kept, a twin of our own drawn") << others << "" << true << "standIn";
    QTest::newRow("another program's OBJ, nowhere for our own: nothing drawn") << others << "" << false << "";
    QTest::newRow("an empty file of the twin's name is no twin of ours") << QByteArray("") << "" << true << "standIn";
}

void tst_SurfaceTwin::drawnFile()
{
    QFETCH(QByteArray, objThere);
    QFETCH(QString, record);
    QFETCH(bool, standInFolder);
    QFETCH(QString, drawn);
    QTemporaryDir dir;
    const QString triSurface = dir.filePath(QStringLiteral("triSurface"));
    const QString viewerFolder = dir.filePath(QStringLiteral("viewer"));
    QVERIFY(writeBytes(triSurface + "/weed.stl", boxStl(1, 2, 3, 4, 5, 6).toUtf8()));
    const QString twin = SurfaceTwin::path(triSurface, QStringLiteral("weed.stl"));
    QCOMPARE(twin, triSurface + "/weed.obj");
    if (!objThere.isNull())
        QVERIFY(writeBytes(twin, objThere));
    if (!record.isEmpty())
        QVERIFY(SurfaceFiles::recordCopy(triSurface, QStringLiteral("weed.obj")));
    if (record == QLatin1String("changed since")) {
        objThere += "# a line of the user's\n";
        QVERIFY(writeBytes(twin, objThere));
    }
    const Model model = STLParser().loadSTLFile(triSurface + "/weed.stl");
    QVERIFY(model.isInitialized());
    // What a fresh twin of this surface holds.
    const QString reference = dir.filePath(QStringLiteral("reference.obj"));
    QVERIFY(STLParser().createOBJ_fromSTL(model, reference));

    QString why;
    int reads = 0;
    const auto read = [&model, &reads] {
        ++reads;
        return model;
    };
    const QString file = SurfaceTwin::forView(read, triSurface, QStringLiteral("weed.stl"),
                                              standInFolder ? viewerFolder : QString(), &why);
    const QString expected = drawn == "twin" ? twin : drawn == "standIn" ? viewerFolder + "/weed.obj" : QString();
    QCOMPARE(file, expected);
    QCOMPARE(why.isEmpty(), !drawn.isEmpty());
    // The surface is read only to write a twin.
    QCOMPARE(reads, int(drawn == "standIn" || objThere.isNull()));
    // Whatever was there stays; a missing twin is written.
    QCOMPARE(bytesOf(twin), objThere.isNull() ? bytesOf(reference) : objThere);
    if (!file.isEmpty()) {
        QVERIFY(SurfaceTwin::isOwn(file));
        if (file != twin || objThere.isNull())
            QCOMPARE(bytesOf(file), bytesOf(reference));
    }
    // Asked again, the twin of our own is drawn as it is; once the surface
    // changed, it follows it.
    if (drawn == "standIn") {
        QCOMPARE(SurfaceTwin::forView(read, triSurface, QStringLiteral("weed.stl"), viewerFolder), file);
        QCOMPARE(reads, 1);
        // One not whole as its record says (a window ended while writing it) is written again.
        const QByteArray whole = bytesOf(file);
        QVERIFY(writeBytes(file, whole.left(whole.size() / 2)));
        QCOMPARE(SurfaceTwin::forView(read, triSurface, QStringLiteral("weed.stl"), viewerFolder), file);
        QCOMPARE(reads, 2);
        QCOMPARE(bytesOf(file), whole);
        QVERIFY(writeBytes(triSurface + "/weed.stl", boxStl(7, 2, 3, 9, 5, 6).toUtf8()));
        QFile changed(triSurface + "/weed.stl");
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(QFileInfo(file).lastModified().addSecs(1), QFileDevice::FileModificationTime));
        changed.close();
        const Model moved = STLParser().loadSTLFile(triSurface + "/weed.stl");
        QCOMPARE(SurfaceTwin::forView([&moved] { return moved; }, triSurface, QStringLiteral("weed.stl"),
                                      viewerFolder),
                 file);
        QVERIFY(bytesOf(file).contains("\nv 7 "));
        QCOMPARE(bytesOf(twin), objThere);
    }
}

void tst_SurfaceTwin::unreadableSurfaceDrawsNothing()
{
    QTemporaryDir dir;
    QString why;
    QCOMPARE(SurfaceTwin::forView([] { return Model(); }, dir.path(), QStringLiteral("weed.stl"),
                                  dir.filePath("viewer"), &why),
             QString());
    QVERIFY(!why.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void tst_SurfaceTwin::hostileFileOfTheTwinsNameStays_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// A project unpacked from an archive may hold anything where the twin
// stands: no twin of ours, never opened to wait for a writer (the suite
// would hang) nor written through; the view draws a twin of its own.
void tst_SurfaceTwin::hostileFileOfTheTwinsNameStays()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir dir;
    const QString outside = HostileFiles::makeOutside(dir.path());
    const QString triSurface = dir.filePath(QStringLiteral("project/constant/triSurface"));
    QVERIFY(writeBytes(triSurface + "/weed.stl", boxStl(1, 2, 3, 4, 5, 6).toUtf8()));
    const QString twin = SurfaceTwin::path(triSurface, QStringLiteral("weed.stl"));
    QVERIFY(hostile.make(twin, outside));
    const QString before = HostileFiles::contents(outside);
    QVERIFY(!SurfaceTwin::isOwn(twin));
    QVERIFY(!SurfaceTwin::mayReplace(twin));
    const Model model = STLParser().loadSTLFile(triSurface + "/weed.stl");
    QCOMPARE(SurfaceTwin::forView([&model] { return model; }, triSurface, QStringLiteral("weed.stl"),
                                  dir.filePath(QStringLiteral("viewer"))),
             dir.filePath(QStringLiteral("viewer/weed.obj")));
    // Even asked to, the twin's writer does not write through it.
    QString why;
    QVERIFY(!STLParser().createOBJ_fromSTL(model, twin, &why) || QFileInfo::exists(twin));
    QCOMPARE(HostileFiles::contents(outside), before);
    QVERIFY(SurfaceTwin::isOwn(dir.filePath(QStringLiteral("viewer/weed.obj"))));
}

QTEST_GUILESS_MAIN(tst_SurfaceTwin)
#include "tst_SurfaceTwin.moc"
