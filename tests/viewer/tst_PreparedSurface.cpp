// What the 3D view draws for a surface, prepared once for each state of its
// twin and kept in the user's cache folder (PreparedSurface): found again
// while the twin is as it was, never after it changed.
#include "BoxStl.h"
#include "PreparedSurface.h"
#include "SupportFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

/// Sets the modification time of \a path \a days back.
bool age(const QString &path, int days)
{
    const qint64 when = QDateTime::currentSecsSinceEpoch() - days * 86400LL;
    const utimbuf times{when, when};
    return ::utime(QFile::encodeName(path).constData(), &times) == 0;
}

} // namespace

class tst_PreparedSurface : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyStandsForTheTwinAsItWas_data();
    void copyStandsForTheTwinAsItWas();
    void changedTwinGetsANewCopy();
    void surfaceKnownToReadUntilItChanges();
    void oldRecordsGoPastTheLastOnes();
    void standInsStayWhileACopyNamesThem();

private:
    /// The twin of a box surface \a name written in the surfaces' folder; empty when it could not be.
    QString twin(const QString &name, double size = 1.0);

    std::unique_ptr<QTemporaryDir> dir;
    QString surfaces;
    QString cache;
};

void tst_PreparedSurface::init()
{
    dir = std::make_unique<QTemporaryDir>();
    surfaces = dir->filePath(QStringLiteral("triSurface"));
    cache = dir->filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(surfaces));
}

void tst_PreparedSurface::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

QString tst_PreparedSurface::twin(const QString &name, double size)
{
    const QString stl = QDir(surfaces).filePath(name + QStringLiteral(".stl"));
    if (!writeFile(stl, boxStl(1, 0.2, 0.1, 1 + size, 0.8, 0.6).toUtf8())
        || !SupportFunctions().convertSTLtoOBJ(surfaces, name).isInitialized())
        return QString();
    return QDir(surfaces).filePath(name + QStringLiteral(".obj"));
}

void tst_PreparedSurface::copyStandsForTheTwinAsItWas_data()
{
    QTest::addColumn<QString>("change"); // what happens to the twin after its copy was made
    QTest::addColumn<bool>("found");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("written again with the same text") << "rewrite" << false;
    QTest::newRow("another file put in its place") << "replace" << false;
    QTest::newRow("removed") << "remove" << false;
    QTest::newRow("its record damaged") << "record" << false;
    QTest::newRow("its copy removed") << "copy" << false;
}

void tst_PreparedSurface::copyStandsForTheTwinAsItWas()
{
    QFETCH(QString, change);
    QFETCH(bool, found);
    const QString reef = twin(QStringLiteral("reef"));
    QVERIFY(!reef.isEmpty());
    QVERIFY(!PreparedSurface::find(reef, cache));
    const std::optional<PreparedSurface::Copy> made = PreparedSurface::make(reef, cache);
    QVERIFY(made);
    // The copy is the centred copy, whole, and the box that of the twin's vertices.
    const QString direct = dir->filePath(QStringLiteral("direct.obj"));
    CentredObj::Bounds bounds;
    QVERIFY(CentredObj::write(reef, direct, bounds));
    QCOMPARE(readFile(made->path), readFile(direct));
    QCOMPARE(made->bounds.low, bounds.low);
    QCOMPARE(made->bounds.high, bounds.high);
    QCOMPARE(QFileInfo(made->path).fileName(), QStringLiteral("reef.obj"));

    const QByteArray text = readFile(reef);
    if (change == QLatin1String("rewrite")) {
        QTest::qSleep(20); // another modification time, as any later write has
        QVERIFY(writeFile(reef, text));
    } else if (change == QLatin1String("replace")) {
        const QString other = dir->filePath(QStringLiteral("other.obj"));
        QVERIFY(writeFile(other, text));
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(reef).constData()) == 0);
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(reef));
    } else if (change == QLatin1String("record")) {
        const QStringList records = QDir(cache).entryList({QStringLiteral("*.copy")}, QDir::Files);
        QCOMPARE(records.size(), 1);
        QVERIFY(writeFile(QDir(cache).filePath(records.first()), "twin 1 2 3\ncopy ../../x.obj\n"));
    } else if (change == QLatin1String("copy")) {
        QVERIFY(QFile::remove(made->path));
    }
    const std::optional<PreparedSurface::Copy> again = PreparedSurface::find(reef, cache);
    QCOMPARE(bool(again), found);
    if (found) {
        QCOMPARE(again->path, made->path);
        QCOMPARE(again->bounds.low, made->bounds.low);
        QCOMPARE(again->bounds.high, made->bounds.high);
    }
}

// The graph keeps a mesh by its file's name: a changed twin's copy has a
// path of its own. The copy of the twin as it was stays while a window
// opened before may draw it (the graph reads it again when an item is made
// anew, at a selection), and goes at a preparation once it is a day old.
void tst_PreparedSurface::changedTwinGetsANewCopy()
{
    const QString reef = twin(QStringLiteral("reef"));
    const std::optional<PreparedSurface::Copy> before = PreparedSurface::make(reef, cache);
    QVERIFY(before);
    const QByteArray beforeText = readFile(before->path);
    QVERIFY(QFile::remove(reef));
    QVERIFY(!twin(QStringLiteral("reef"), 2.0).isEmpty());
    QVERIFY(!PreparedSurface::find(reef, cache));
    const std::optional<PreparedSurface::Copy> after = PreparedSurface::make(reef, cache);
    QVERIFY(after);
    QVERIFY(after->path != before->path);
    QCOMPARE(readFile(before->path), beforeText);
    QCOMPARE(after->bounds.high.x(), 3.0f);
    QCOMPARE(PreparedSurface::find(reef, cache)->path, after->path);
    // One record for the one twin; the old copy is no longer found.
    QCOMPARE(QDir(cache).entryList({QStringLiteral("*.copy")}, QDir::Files).size(), 1);
    QCOMPARE(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    // A day on, the next preparation (of any twin) takes the old copy, and only it.
    QVERIFY(age(QFileInfo(before->path).path(), 2));
    QVERIFY(age(QFileInfo(after->path).path(), 2));
    QVERIFY(PreparedSurface::make(twin(QStringLiteral("pier")), cache));
    QVERIFY(!QFileInfo::exists(QFileInfo(before->path).path()));
    QCOMPARE(PreparedSurface::find(reef, cache)->path, after->path);
    QCOMPARE(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

void tst_PreparedSurface::surfaceKnownToReadUntilItChanges()
{
    const QString stl = QDir(surfaces).filePath(QStringLiteral("reef.stl"));
    QVERIFY(writeFile(stl, boxStl(0, 0, 0, 1, 1, 1).toUtf8()));
    QVERIFY(!PreparedSurface::knownReadable(stl, cache));
    PreparedSurface::noteReadable(stl, cache);
    QVERIFY(PreparedSurface::knownReadable(stl, cache));
    QTest::qSleep(20);
    QVERIFY(writeFile(stl, "solid damaged\n"));
    QVERIFY(!PreparedSurface::knownReadable(stl, cache));
    QVERIFY(!PreparedSurface::knownReadable(QDir(surfaces).filePath(QStringLiteral("missing.stl")), cache));
}

// The cache keeps the last MostKept copies, and any of the last day, which
// another window may be drawing.
void tst_PreparedSurface::oldRecordsGoPastTheLastOnes()
{
    const int count = PreparedSurface::MostKept + 3;
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const std::optional<PreparedSurface::Copy> made = PreparedSurface::make(twin(QStringLiteral("s%1").arg(i)), cache);
        QVERIFY(made);
        paths.append(made->path);
    }
    QCOMPARE(QDir(cache).entryList({QStringLiteral("*.copy")}, QDir::Files).size(), count);
    // The first five a few days old: past the last MostKept, the four oldest go at the next preparation.
    const QFileInfoList records = QDir(cache).entryInfoList({QStringLiteral("*.copy")}, QDir::Files);
    int aged = 0;
    for (int i = 0; i < 5; ++i) {
        const QByteArray state = QFileInfo(paths.at(i)).path().section(QLatin1Char('/'), -1).toUtf8();
        for (const QFileInfo &record : records) {
            if (readFile(record.filePath()).contains(state))
                aged += age(record.filePath(), 7 - i) ? 1 : 0;
        }
    }
    QCOMPARE(aged, 5);
    QVERIFY(PreparedSurface::make(twin(QStringLiteral("last")), cache));
    QCOMPARE(QDir(cache).entryList({QStringLiteral("*.copy")}, QDir::Files).size(), PreparedSurface::MostKept);
    for (int i = 0; i < count; ++i)
        QVERIFY2(QFileInfo::exists(paths.at(i)) == (i >= 4), qPrintable(paths.at(i)));
}

// The view's own twin of a surface whose twin's name another program's OBJ
// holds: one folder per surface, found again by the next opening, kept while
// a copy record names it and for a day after, then taken by a preparation.
void tst_PreparedSurface::standInsStayWhileACopyNamesThem()
{
    const QString reefStl = QDir(surfaces).filePath(QStringLiteral("reef.stl"));
    const QString standIns = PreparedSurface::standInFolder(reefStl, cache);
    QCOMPARE(PreparedSurface::standInFolder(surfaces + QStringLiteral("/../triSurface/reef.stl"), cache), standIns);
    QVERIFY(PreparedSurface::standInFolder(QDir(surfaces).filePath(QStringLiteral("pier.stl")), cache) != standIns);
    QVERIFY(QFileInfo(standIns).path().startsWith(cache + QLatin1Char('/')));

    // Written there as forView writes it, and prepared.
    const QString reef = twin(QStringLiteral("reef"));
    QVERIFY(QDir().mkpath(standIns));
    const QString standIn = QDir(standIns).filePath(QStringLiteral("reef.obj"));
    QVERIFY(QFile::rename(reef, standIn));
    QVERIFY(PreparedSurface::make(standIn, cache));
    QVERIFY(age(standIns, 3));

    // Named by its copy's record: kept, however old.
    QVERIFY(PreparedSurface::make(twin(QStringLiteral("pier")), cache));
    QVERIFY(QFileInfo::exists(standIn));
    QVERIFY(PreparedSurface::find(standIn, cache));

    // Its record gone (pruned past the last ones): of the last day, kept; older, taken.
    for (const QFileInfo &record : QDir(cache).entryInfoList({QStringLiteral("*.copy")}, QDir::Files)) {
        if (readFile(record.filePath()).contains("/reef.obj"))
            QVERIFY(QFile::remove(record.filePath()));
    }
    QVERIFY(age(standIns, 0));
    QVERIFY(PreparedSurface::make(twin(QStringLiteral("quay")), cache));
    QVERIFY(QFileInfo::exists(standIn));
    // A link put in it goes as the link: what it leads to stays.
    const QString outside = dir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeFile(outside + QStringLiteral("/thesis.tex"), "chapter one\n"));
    QVERIFY(QFile::link(outside, QDir(standIns).filePath(QStringLiteral("shared"))));
    QVERIFY(age(standIns, 2));
    QVERIFY(PreparedSurface::make(twin(QStringLiteral("mole")), cache));
    QVERIFY(!QFileInfo::exists(standIns));
    QCOMPARE(readFile(outside + QStringLiteral("/thesis.tex")), QByteArray("chapter one\n"));
    QVERIFY(PreparedSurface::find(QDir(surfaces).filePath(QStringLiteral("pier.obj")), cache));
}

QTEST_GUILESS_MAIN(tst_PreparedSurface)
#include "tst_PreparedSurface.moc"
